// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "report/printer_report.hpp"
#include "report/report_test_support.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {
namespace {

using testing::kAxisLine;
using testing::kScaleLine;
using testing::ReportMachine;
using testing::workedCase;
using testing::workedCaseRows;

constexpr int kHeaderLines = 16;
constexpr int kFirstRowLine = 15;  // screen line of the row labelled 0

std::string padTo(std::string text, std::size_t column) { return text + std::string(column - 1 - text.size(), ' '); }

CaseRecord workedCaseWithCopy() {
    CaseRecord record = workedCase();
    record.hardCopy = true;
    return record;
}

std::string fullCopy(const CaseRecord& record) {
    ReportMachine m;
    showReport(m.console, record);
    return m.printer.bytes;
}

// Offset of the first byte of the given paper line (counted from 0).
std::size_t offsetOfLine(const std::string& bytes, int line) {
    std::size_t at = 0;
    for (int i = 0; i < line; ++i) at = bytes.find("\r\n", at) + 2;
    return at;
}

TEST(PrinterReport, WorkedCaseCopyLineByLine) {
    ReportMachine m;
    const CaseRecord record = workedCaseWithCopy();
    showReport(m.console, record);
    const auto paper = m.paperLines();
    ASSERT_EQ(paper.size(), 42u);
    const std::vector<std::string> header = {
        "",
        padTo("", 31) + "TARVELO, Version 4.1",
        padTo("", 31) + "====================",
        padTo("", 31) + " Fine Tuned by ZEKO",
        "",
        "Date: Jun 21 ",
        "",
        padTo("From Minneapolis", 43) + "To E.Coast USA (Wash.D.C.) ",
        padTo("Latitude: 45.08  Longitude: 93.42 ", 43) + "Latitude: 38  Longitude: 75 ",
        "",
        "Sunspot Number =  100 ",
        "",
        "Range =  1067 Statute Miles    Bearing =  111 Degrees",
        "",
        "  MUF(MHz)    UTC       5    10   15   20   25   30   35   40   45   50   55 ",
        "  ========    ===  |====|====|====|====|====|====|====|====|====|====|====|=",
    };
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(paper[i], header[i]) << "paper line " << i + 1;

    for (int label = 0; label < 24; ++label)
        EXPECT_EQ(paper[kHeaderLines + label], workedCaseRows()[label]) << "row labelled " << label;
    EXPECT_EQ(paper[40], kScaleLine);
    EXPECT_EQ(paper[41], kAxisLine + " \f") << "the form feed follows the blank after 55";
    EXPECT_TRUE(m.printer.bytes.ends_with("55 \f\r\n"));
}

TEST(PrinterReport, RowFillsTheGapWithBlanksAndKeepsWideValues) {
    struct Case {
        float muf;
        int label;
        std::string bytes;
    } cases[] = {
        {14.4f, 0, "    14.4       0   |             *\r\n"},
        {12.5f, 9, "    12.5       9   |            .\r\n"},
        // The last column ends the paper line by itself; the row's line end
        // then leaves an empty line, as on screen.
        {59.5f, 3, "    59.5       3   |" + std::string(59, ' ') + "*\r\n\r\n"},
        {77.0f, 4, "    77.0       4   |" + std::string(59, ' ') + "*\r\n\r\n"},
        {100.0f, 23, "    %100.0     23  |" + std::string(59, ' ') + "*\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muf);
        ReportMachine m;
        const CaseRecord record = workedCaseWithCopy();
        const ReportSummary summary{"Jun", 1067.0f, 111.0f};
        PrinterReport paper(m.console, record, summary);
        paper.printRow(c.muf, c.label, c.label == 9 ? '.' : '*');
        EXPECT_EQ(m.printer.bytes, c.bytes);
    }
}

TEST(PrinterReport, FailingPrinterStopsScreenAndPaperAtTheSameRow) {
    const CaseRecord record = workedCaseWithCopy();
    const std::string full = fullCopy(record);
    struct Case {
        const char* where;
        std::size_t failAt;
        PrinterStatus status;
        ErrorCode code;
        int lastScreenLine;  // the report line drawn last before the failure
    } cases[] = {
        {"first byte of the header", 0, PrinterStatus::timeout, ErrorCode::deviceTimeout, 14},
        {"inside the row labelled 5", offsetOfLine(full, kHeaderLines + 5) + 3, PrinterStatus::outOfPaper,
         ErrorCode::outOfPaper, kFirstRowLine + 5},
        {"line end of the last row", offsetOfLine(full, kHeaderLines + 24) - 1, PrinterStatus::fault,
         ErrorCode::deviceFault, kFirstRowLine + 23},
        {"form feed", full.size() - 3, PrinterStatus::fault, ErrorCode::deviceFault, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ReportMachine m;
        m.printer.failAt = c.failAt;
        m.printer.failure = c.status;
        try {
            showReport(m.console, record);
            ADD_FAILURE() << "the printer fault did not end the report";
        } catch (const FatalFault& fault) {
            EXPECT_EQ(fault.code(), c.code);
        }
        EXPECT_EQ(m.printer.bytes, full.substr(0, c.failAt)) << "bytes already sent stay sent";

        ReportMachine complete;
        showReport(complete.console, record);
        const auto expected = complete.lineTexts();
        const auto shown = m.lineTexts();
        ASSERT_GE(shown.size(), static_cast<std::size_t>(c.lastScreenLine));
        for (int line = 1; line <= c.lastScreenLine; ++line)
            EXPECT_EQ(shown[line - 1], expected[line - 1]) << "line " << line;
        for (std::size_t line = c.lastScreenLine; line < shown.size(); ++line)
            EXPECT_EQ(shown[line], "") << "nothing after the failing row, line " << line + 1;
    }
}

TEST(PrinterReport, SecondCaseStartsBelowTheFirstCopysFormFeed) {
    const CaseRecord first = workedCaseWithCopy();
    CaseRecord second = first;
    second.receiver = {"To Japan (Tokyo) ", 36.0f, -140.0f};
    ReportMachine m;
    showReport(m.console, first);
    showReport(m.console, second);
    const std::string firstCopy = fullCopy(first);
    EXPECT_EQ(m.printer.bytes, firstCopy + fullCopy(second));
    EXPECT_TRUE(m.printer.bytes.substr(0, firstCopy.size() + 2).ends_with("\f\r\n\r\n"));
}

TEST(PrinterReport, LongestPresetLabelLeavesAnEmptyPaperLine) {
    ReportMachine m;
    CaseRecord record = workedCaseWithCopy();
    record.receiver = {"South America (Asuncion, Paraguay)", -25.3f, 58.0f};
    showReport(m.console, record);
    const auto paper = m.paperLines();
    ASSERT_EQ(paper.size(), 43u);
    EXPECT_EQ(paper[7], padTo("From Minneapolis", 43) + receiverLabel(record));
    EXPECT_EQ(paper[8], "");
    EXPECT_EQ(paper[9], padTo("Latitude: 45.08  Longitude: 93.42 ", 43) + "Latitude:-25.3  Longitude: 58 ");
}

}  // namespace
}  // namespace tarvelo
