// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "report/chart_layout.hpp"
#include "report/report_test_support.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {
namespace {

using testing::kAxisLine;
using testing::kScaleLine;
using testing::ReportMachine;
using testing::workedCase;
using testing::workedCaseRows;

constexpr int kFirstRowLine = 15;  // report line of the row labelled 0
constexpr std::uint8_t kGrey = 7;
constexpr std::uint8_t kGreen = 10;

TEST(ScreenReport, WorkedCaseShowsHeaderTableAndScales) {
    ReportMachine m;
    showReport(m.console, workedCase());
    const auto lines = m.lineTexts();
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Date: Jun 21");
    EXPECT_EQ(lines[5], "From Minneapolis                          To E.Coast USA (Wash.D.C.)");
    EXPECT_EQ(lines[6], "Latitude: 45.08   Longitude: 93.42        Latitude: 38    Longitude: 75");
    EXPECT_EQ(lines[8], "Sunspot Number = 100");
    EXPECT_EQ(lines[10], "Range =  1067 Statute Miles    Bearing =  111 Degrees");
    EXPECT_EQ(lines[12], "  MUF(MHz)    UTC       5    10   15   20   25   30   35   40   45   50   55");
    EXPECT_EQ(lines[13], "  ========    ===  |====|====|====|====|====|====|====|====|====|====|====|=");
    for (int line : {3, 5, 8, 10, 12}) EXPECT_EQ(lines[line - 1], "") << "line " << line;
    EXPECT_EQ(lines[kFirstRowLine + 1 - 1], "    22.5       1   |                      *");
    EXPECT_EQ(lines[kFirstRowLine + 10 - 1], "    12.6       10  |            *");
    EXPECT_EQ(lines[kFirstRowLine + 13 - 1], "    16.4       13  |               *");
    EXPECT_EQ(lines[kFirstRowLine + 23 - 1], "    22.8       23  |                      *");
    EXPECT_EQ(lines[38], kScaleLine);
    EXPECT_EQ(lines[39], kAxisLine);

    // The line is left open for the driver, in the normal colours.
    const Screen& screen = m.console.screen();
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 78);
    EXPECT_EQ(screen.foreground(), 7);
    EXPECT_EQ(screen.background(), 0);
    EXPECT_TRUE(m.printer.bytes.empty()) << "no hard copy asked: not one byte to the printer";
}

TEST(ScreenReport, RowsFollowModelHours23Then0To22) {
    ReportMachine m;
    showReport(m.console, workedCase());
    const auto lines = m.lineTexts();
    for (int label = 0; label < 24; ++label)
        EXPECT_EQ(lines[kFirstRowLine - 1 + label], workedCaseRows()[label]) << "row labelled " << label;
}

TEST(ScreenReport, HeadingTextsAndMarkersAreLightGreenAllElseGrey) {
    ReportMachine m;
    CaseRecord record = workedCase();
    record.flagOn = true;
    record.flagFrequency = 20.0f;  // both markers occur
    showReport(m.console, record);
    const auto lines = m.lines();
    ASSERT_EQ(lines.size(), 40u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const bool headingLine = i == 12 || i == 13;
        const bool tableRow = i >= 14 && i < 38;
        int markerAt = 0;
        if (tableRow) {
            for (int c = 80; c > 20 && !markerAt; --c)
                if (lines[i][c - 1].code != ' ') markerAt = c;
            ASSERT_NE(markerAt, 0);
        }
        // Blanks scrolled in after a marker keep its colour, which shows
        // nothing; only the written characters are judged.
        for (int c = 1; c <= 80; ++c) {
            if (lines[i][c - 1].code == ' ') continue;
            const bool green = (headingLine && c <= 17) || c == markerAt;
            ASSERT_EQ(lines[i][c - 1].attribute, green ? kGreen : kGrey) << "column " << c;
        }
    }
}

TEST(ScreenReport, FlagMarksRowsAtOrAboveTheFrequency) {
    ReportMachine m;
    CaseRecord record = workedCase();
    record.flagOn = true;
    record.flagFrequency = 0x1.0719c4p+4f;  // the unrounded MUF of the row labelled 13
    showReport(m.console, record);
    const auto lines = m.lineTexts();
    const std::string markers = "*******......***********";
    for (int label = 0; label < 24; ++label) {
        std::string expected = workedCaseRows()[label];
        expected.back() = markers[label];
        EXPECT_EQ(lines[kFirstRowLine - 1 + label], expected) << "row labelled " << label;
    }
}

TEST(RowMarker, ComparesTheUnroundedMuf) {
    CaseRecord off;
    CaseRecord on;
    on.flagOn = true;
    on.flagFrequency = 14.0f;
    EXPECT_EQ(rowMarker(off, 2.0f), '*') << "flagging off: every row carries a star";
    EXPECT_EQ(rowMarker(on, 14.0f), '*');
    EXPECT_EQ(rowMarker(on, 14.3f), '*');
    EXPECT_EQ(rowMarker(on, 13.97f), '.');

    // 13.97 is shown as 14.0 and still carries the dot.
    ReportMachine m;
    showTableRow(m.console, 13.97f, 4, rowMarker(on, 13.97f));
    EXPECT_EQ(m.console.screen().rowText(1), "    14.0       4   |             .");
}

TEST(TableRow, MarkerColumnAndTheRightEdge) {
    struct Case {
        float muf;
        int column;
        std::string row;
    } cases[] = {
        {14.4f, 34, "    14.4       7   |             *"},
        {12.5f, 33, "    12.5       7   |            *"},
        {std::nextafter(12.5f, 0.0f), 32, "    12.5       7   |           *"},
        {59.5f, 80, "    59.5       7   |                                                           *"},
        {std::nextafter(60.5f, 0.0f), 80, "    60.5       7   |                                                           *"},
        // Beyond the chart: held at the edge, the number field tells.
        {60.5f, 80, "    60.5       7   |                                                           *"},
        {66.4f, 80, "    66.4       7   |                                                           *"},
        {100.0f, 80, "    %100.0     7   |                                                           *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muf);
        EXPECT_EQ(markerColumn(c.muf), c.column);
        ReportMachine m;
        showTableRow(m.console, c.muf, 7, '*');
        const Screen& screen = m.console.screen();
        EXPECT_EQ(screen.cell(1, c.column).code, '*');
        EXPECT_EQ(screen.cell(1, c.column).attribute, kGreen);
        EXPECT_EQ(screen.rowText(1), c.row);
        // A marker in the last column moves the cursor on by itself, so the
        // row's line end leaves an empty line.
        EXPECT_EQ(screen.cursorRow(), c.column == 80 ? 3 : 2);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_EQ(screen.foreground(), 7);
    }
}

TEST(ScreenReport, MufBeyondTheChartIsDrawnAtTheEdgeWithoutFailing) {
    // A long path at a high sunspot number: several hours above 60.5 MHz.
    CaseRecord record = workedCase();
    record.receiver = {"To Australia (Melbourne) ", -38.0f, -145.0f};
    record.month = 6.0f;
    record.day = 15.0f;
    record.sunspotNumber = 300.0f;
    record.hardCopy = true;
    ReportMachine m;
    ASSERT_NO_THROW(showReport(m.console, record));

    // Every row from 59.5 MHz up fills the last column and leaves an empty
    // line after it, on screen as on paper.
    const std::string toLastColumn(59, ' ');
    const std::vector<std::string> rows = {
        "    64.1       0   |" + toLastColumn + "*",
        "",
        "    65.7       1   |" + toLastColumn + "*",
        "",
        "    66.4       2   |" + toLastColumn + "*",
        "",
        "    66.1       3   |" + toLastColumn + "*",
        "",
        "    65.0       4   |" + toLastColumn + "*",
        "",
        "    62.8       5   |" + toLastColumn + "*",
        "",
        "    59.3       6   |                                                          *",
        "    54.0       7   |                                                     *",
        "    44.6       8   |                                            *",
        "    32.7       9   |                                *",
        "    30.8       10  |                              *",
        "    29.1       11  |                            *",
        "    27.8       12  |                           *",
        "    26.8       13  |                          *",
        "    25.9       14  |                         *",
        "    25.2       15  |                        *",
        "    24.6       16  |                        *",
        "    24.2       17  |                       *",
        "    23.9       18  |                       *",
        "    23.6       19  |                       *",
        "    34.8       20  |                                  *",
        "    50.5       21  |                                                 *",
        "    57.2       22  |                                                        *",
        "    61.4       23  |" + toLastColumn + "*",
        "",
        kScaleLine,
    };
    const auto lines = m.lineTexts();
    const auto paper = m.paperLines();
    ASSERT_EQ(lines.size(), kFirstRowLine - 1 + rows.size() + 1);
    ASSERT_GE(paper.size(), 16 + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(lines[kFirstRowLine - 1 + i], rows[i]) << "screen line " << kFirstRowLine + i;
        EXPECT_EQ(paper[16 + i], rows[i]) << "paper line " << 17 + i;
    }
}

TEST(ScreenReport, DateLineTakesThreeLettersFromTheMonth) {
    struct Case {
        float month;
        const char* line;
    } cases[] = {{1.0f, "Date: Jan 21"}, {12.0f, "Date: Dec 21"}, {2.5f, "Date: bMa 21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        ReportMachine m;
        CaseRecord record = workedCase();
        record.month = c.month;
        showReport(m.console, record);
        EXPECT_EQ(m.lineTexts()[3], c.line);
    }
}

TEST(ScreenReport, LongestPresetLabelLeavesAnEmptyLineAfterTheLabels) {
    ReportMachine m;
    CaseRecord record = workedCase();
    record.receiver = {"South America (Asuncion, Paraguay)", -25.3f, 58.0f};
    ASSERT_EQ(receiverLabel(record).size(), 38u);
    showReport(m.console, record);
    const auto lines = m.lineTexts();
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[5], "From Minneapolis                          To South America (Asuncion, Paraguay)");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Latitude: 45.08   Longitude: 93.42        Latitude:-25.3    Longitude: 58");
    EXPECT_EQ(lines[40], kAxisLine);
}

}  // namespace
}  // namespace tarvelo
