// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "dialogue/case_dialogue.hpp"
#include "dialogue/flux.hpp"
#include "dialogue/title_banner.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo {
namespace {

using testing::FakeMachine;

const std::string kRule(79, '=');
const std::string kTitleRow = std::string(26, ' ') + "TARVELO, Ver. 4.1, by ZEKO";

constexpr std::string_view kTransmitterPrompt = "Transmitter Lat,Lon (use ''-'' for East & South): ";
constexpr std::string_view kReceiverPrompt = "Receiver Lat, Lon (use ''-'' for East & South): ";
constexpr std::string_view kDatePrompt = "Date (Month,Day): ";
constexpr std::string_view kSourcePrompt = "State Source of Solar Activity - S= Sunspot #  F= Solar Flux: ";
constexpr std::string_view kSunspotPrompt = "3-Day Smoothed International Sunspot Number: ";
constexpr std::string_view kFluxPrompt = "Smoothed Mean 10.7cm Solar Flux: ";
constexpr std::string_view kHardCopyPrompt = "Do You Want Hard Copy Printout (Y/N)?: ";
constexpr std::string_view kFlagPrompt = "Do You Want Flag on MUF Above Given Freq (Y/N)?: ";

// Every message the dialogue can show; a case that does not name one expects
// to see it nowhere.
const std::vector<std::string> kMessages = {
    "Invalid Latitude.  Must Be in Range (-90 TO +90)",
    "Invalid Longitude.  Must Be in Range (-360 TO +360)",
    "Invalid Latitude. Must Be in Range (-90 TO +90)",
    "Invalid Longitude. Must Be in Range (-360 TO +360)",
    "Invalid Month. Must Be in Range (1 TO 12)",
    "Invalid Day. Must Be in Range (1 TO ",
    "Invalid Sunspot Number.  Must Be Non-Negative.",
    "Invalid Flux Number, Must Be Greater Than 65.",
    "Flux Too Large to Convert.",
    "Results May Be Inaccurate for Flux Greater Than 245.",
};

std::string joined(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// One dialogue on a machine of its own.
struct Dialogue {
    // As the driver does: the dialogue starts on a screen holding the banner.
    CaseRecord run(int choice, std::string_view keys) {
        m.terminal.typeKeys(keys);
        showTitleBanner(m.console);
        try {
            return runCaseDialogue(m.console, input, builtInStations(), choice);
        } catch (const ProgramEnd&) {
            std::string shown;
            for (const std::string& line : linesShown()) shown += line + "\n";
            ADD_FAILURE() << "the keys ran out before the dialogue ended; shown:\n" << shown;
            return {};
        }
    }

    std::vector<std::string> screenRows() const {
        std::vector<std::string> rows;
        for (int r = 1; r <= m.console.screen().lastNonBlankRow(); ++r) rows.push_back(m.console.screen().rowText(r));
        return rows;
    }

    // Every line shown during the run: those that scrolled off or were
    // cleared, then those still on the screen.
    std::vector<std::string> linesShown() const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        const std::string& t = m.terminal.transcript;
        for (std::size_t end; (end = t.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(t.substr(start, end - start));
        for (std::string& row : screenRows()) lines.push_back(std::move(row));
        return lines;
    }

    int linesStartingWith(std::string_view text) const {
        // Rows are read without their trailing blanks, so a prompt answered
        // with nothing ends before its own last blank.
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        int count = 0;
        for (const std::string& line : linesShown()) count += line.starts_with(text) ? 1 : 0;
        return count;
    }

    void expectRows(const std::vector<std::string>& expected) const {
        const std::vector<std::string> rows = screenRows();
        EXPECT_EQ(rows.size(), expected.size());
        for (std::size_t r = 0; r < std::min(rows.size(), expected.size()); ++r)
            EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;
    }

    // The whole run as a sequence of lines: "\f" marks a clear.
    void expectLinesShown(const std::vector<std::string>& expected) const {
        const std::vector<std::string> lines = linesShown();
        EXPECT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }

    FakeMachine m;
    LineInput input{m.console};
};

struct Expected {
    float txLatitude, txLongitude, rxLatitude, rxLongitude, month, day, sunspotNumber;
};

struct ValidationCase {
    const char* name;
    int choice;
    const char* keys;
    Expected record;
    // Lines expected to be shown, by their beginning, and how often; every
    // message not named here must not be shown at all.
    std::vector<std::pair<std::string, int>> shown;
};

constexpr float kTxLat = 45.08f, kTxLon = 93.42f;  // the home station
constexpr float kJapanLat = 36.0f, kJapanLon = -140.0f;

TEST(CaseDialogueTest, ValidationEdges) {
    const auto tx = [](std::string_view s) { return joined(kTransmitterPrompt, s); };
    const auto rx = [](std::string_view s) { return joined(kReceiverPrompt, s); };
    const std::string dayMessage = "Invalid Day. Must Be in Range (1 TO ";
    const ValidationCase cases[] = {
        {"bounds of both end points are valid", 17, "90,360\n-90,-360\n12,31\nS\n0\nN\nN\n",
         {90, 360, -90, -360, 12, 31, 0}, {{tx("90,360"), 1}, {rx("-90,-360"), 1}}},
        {"transmitter latitude 90.5", 17, "90.5,0\n45.08,93.42\n1,2\n3,4\nS\n5\nN\nN\n",
         {45.08f, 93.42f, 1, 2, 3, 4, 5}, {{"Invalid Latitude.  Must Be in Range (-90 TO +90)", 1}}},
        {"transmitter latitude 91 with longitude 500: latitude message only", 17,
         "91,500\n-10.5,-20.25\n-1,2\n3,4\nS\n5\nN\nN\n", {-10.5f, -20.25f, -1, 2, 3, 4, 5},
         {{"Invalid Latitude.  Must Be in Range (-90 TO +90)", 1}, {tx(""), 2}}},
        {"receiver latitude 91 with longitude 500: latitude message only", 16, "91,500\n-90.5,0\n8,-10\n3,4\nS\n5\nN\nN\n",
         {kTxLat, kTxLon, 8, -10, 3, 4, 5}, {{"Invalid Latitude. Must Be in Range (-90 TO +90)", 2}, {rx(""), 3}}},
        {"transmitter longitude 400 and -360.5", 17, "0,400\n0,-360.5\n1,360\n2,3\n3,4\nS\n5\nN\nN\n",
         {1, 360, 2, 3, 3, 4, 5}, {{"Invalid Longitude.  Must Be in Range (-360 TO +360)", 2}, {tx(""), 3}}},
        {"receiver longitude 400", 17, "1,2\n0,400\n3,-360\n6,21\nS\n5\nN\nN\n", {1, 2, 3, -360, 6, 21, 5},
         {{"Invalid Longitude. Must Be in Range (-360 TO +360)", 1}, {rx(""), 2}}},
        {"month 0 and 13", 5, "0,1\n13,1\n1,1\nS\n5\nN\nN\n", {kTxLat, kTxLon, kJapanLat, kJapanLon, 1, 1, 5},
         {{"Invalid Month. Must Be in Range (1 TO 12)", 2}}},
        {"month 2.5 takes the length of March", 5, "2.5,31\nS\n5\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 2.5f, 31, 5}, {}},
        {"month 2.49 takes the length of February", 5, "2.49,29\n2.49,28\nS\n5\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 2.49f, 28, 5}, {{dayMessage + " 28 )", 1}}},
        {"February 29 is never accepted", 5, "2,29\n2,28\nS\n5\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 2, 28, 5}, {{dayMessage + " 28 )", 1}}},
        {"day 0.5 and 31.5", 5, "4,0.5\n1,31.5\n1,31\nS\n5\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 1, 31, 5}, {{dayMessage + " 30 )", 1}, {dayMessage + " 31 )", 1}}},
        {"sunspot number -0.01, then 0", 5, "6,21\nS\n-0.01\n0\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 0}, {{"Invalid Sunspot Number.  Must Be Non-Negative.", 1}}},
        {"sunspot number kept as typed", 5, "6,21\ns\n123.456\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 123.456f}, {}},
        {"flux 64.9, then 65", 5, "6,21\nF\n64.9\n65\nN\nN\n", {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 0},
         {{"Invalid Flux Number, Must Be Greater Than 65.", 1}, {"A Flux of 65 Equates to a Sunspot Number of 0", 1}}},
        {"flux 245 gives no warning", 5, "6,21\nf\n245\nN\nN\n", {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 200},
         {{"A Flux of 245 Equates to a Sunspot Number of 200", 1}}},
        {"flux 246 warns", 5, "6,21\nF\n246\nN\nN\n", {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 200.95f},
         {{"Results May Be Inaccurate for Flux Greater Than 245.", 1},
          {"A Flux of 246 Equates to a Sunspot Number of 200.95", 1}}},
        {"a flux whose cube overflows is refused, the largest that converts is taken", 5,
         "6,21\nF\n1e38\n5.541192E12\n5.541191E12\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, fluxToSunspotNumber(kLargestConvertibleFlux)},
         {{"Flux Too Large to Convert.", 2},
          {"Results May Be Inaccurate for Flux Greater Than 245.", 1},
          {"A Flux of 5.541191E+12 Equates to a Sunspot Number of 7.699763E+32", 1}}},
        {"source answers other than one letter are refused silently", 5, "6,21\nx\nSS\n\nyes\nF F\ns\n5\nN\nN\n",
         {kTxLat, kTxLon, kJapanLat, kJapanLon, 6, 21, 5}, {{std::string(kSourcePrompt), 6}}},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogue d;
        const CaseRecord record = d.run(c.choice, c.keys);
        EXPECT_EQ(record.transmitter.latitude, c.record.txLatitude);
        EXPECT_EQ(record.transmitter.longitude, c.record.txLongitude);
        EXPECT_EQ(record.receiver.latitude, c.record.rxLatitude);
        EXPECT_EQ(record.receiver.longitude, c.record.rxLongitude);
        EXPECT_EQ(record.month, c.record.month);
        EXPECT_EQ(record.day, c.record.day);
        EXPECT_EQ(record.sunspotNumber, c.record.sunspotNumber);
        for (const auto& [text, times] : c.shown) EXPECT_EQ(d.linesStartingWith(text), times) << text;
        for (const std::string& message : kMessages) {
            const bool named = std::any_of(c.shown.begin(), c.shown.end(),
                                           [&](const auto& s) { return s.first.starts_with(message); });
            if (!named) {
                EXPECT_EQ(d.linesStartingWith(message), 0) << message;
            }
        }
    }
}

TEST(CaseDialogueTest, YesNoAnswersOtherThanOneLetterAreRefusedSilently) {
    struct Case {
        const char* keys;  // from the hard-copy answer on
        bool hardCopy, flagOn;
        float flagFrequency;
        int hardCopyPrompts, flagPrompts, frequencyPrompts;
    };
    const Case cases[] = {
        {"yes\nYES\n1\n\nx\nSS\ny\nn\n", true, false, 0, 7, 1, 0},
        {"N\nyes\nY\n-5\n", false, true, -5, 1, 2, 1},
        {"n\ny\n\n", false, true, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Dialogue d;
        const CaseRecord record = d.run(5, std::string("6,21\nS\n5\n") + c.keys);
        EXPECT_EQ(record.hardCopy, c.hardCopy);
        EXPECT_EQ(record.flagOn, c.flagOn);
        EXPECT_EQ(record.flagFrequency, c.flagFrequency);
        EXPECT_EQ(d.linesStartingWith(kHardCopyPrompt), c.hardCopyPrompts);
        EXPECT_EQ(d.linesStartingWith(kFlagPrompt), c.flagPrompts);
        EXPECT_EQ(d.linesStartingWith("Specify Freq in MHz: "), c.frequencyPrompts);
        for (const std::string& message : kMessages) EXPECT_EQ(d.linesStartingWith(message), 0) << message;
    }
}

// The rows of one entry path from row 3 to the date prompt, and of one
// source of solar activity from there to the end, as the keys below give.
struct EntryPath {
    int choice;
    const char* keys;
    const char* transmitterLabel;
    const char* receiverLabel;
    std::vector<std::string> rows;
};
struct ActivityPath {
    const char* keys;
    std::vector<std::string> rows;
};

TEST(CaseDialogueTest, ScreenLayoutOfEachEntryPathOnBothSources) {
    const EntryPath entries[] = {
        {5, "6,21\n", "From Minneapolis", "To Japan (Tokyo) ",
         {"", "From Minneapolis To Japan (Tokyo)", "", joined(kDatePrompt, "6,21")}},
        {16, "40,-10\n2,28\n", "From Minneapolis", "To Receiver ",
         {"From Minneapolis To a Receiver Point", "", joined(kReceiverPrompt, "40,-10"), "",
          "From Minneapolis To Receiver", "", joined(kDatePrompt, "2,28")}},
        {17, "45,93\n35,-139\n6,21\n", "From Transmitter", "To Receiver",
         {"From Point to Point", "", joined(kTransmitterPrompt, "45,93"), "", joined(kReceiverPrompt, "35,-139"), "",
          joined(kDatePrompt, "6,21")}},
    };
    const ActivityPath activities[] = {
        {"S\n100\nN\nY\n14\n",
         {"", joined(kSourcePrompt, "S"), "", joined(kSunspotPrompt, "100"), "", "", joined(kHardCopyPrompt, "N"), "",
          "", joined(kFlagPrompt, "Y"), "Specify Freq in MHz: 14"}},
        {"F\n150\ny\nn\n",
         {"", joined(kSourcePrompt, "F"), joined(kFluxPrompt, "150"),
          "A Flux of 150 Equates to a Sunspot Number of 104.96", "", "", joined(kHardCopyPrompt, "y"), "", "",
          joined(kFlagPrompt, "n")}},
    };
    for (const EntryPath& entry : entries) {
        for (const ActivityPath& activity : activities) {
            SCOPED_TRACE(std::to_string(entry.choice) + " " + activity.keys);
            Dialogue d;
            const CaseRecord record = d.run(entry.choice, std::string(entry.keys) + activity.keys);
            std::vector<std::string> expected = {kRule, kTitleRow};
            expected.insert(expected.end(), entry.rows.begin(), entry.rows.end());
            expected.insert(expected.end(), activity.rows.begin(), activity.rows.end());
            d.expectRows(expected);
            // Choice 17 on the sunspot path with a flag is the 20-row screen
            // of the dialogue's plain run; in every path the cursor waits at
            // the start of the row below the last answer.
            EXPECT_EQ(d.m.console.screen().cursorRow(), static_cast<int>(expected.size()) + 1);
            EXPECT_EQ(d.m.console.screen().cursorColumn(), 1);
            for (int r = 3; r <= kTextRows; ++r)
                for (int c = 1; c <= kScreenColumns; ++c)
                    ASSERT_EQ(d.m.console.screen().cell(r, c).attribute, 7) << "row " << r << " column " << c;
            EXPECT_EQ(transmitterLabel(record.transmitter.label), entry.transmitterLabel);
            EXPECT_EQ(receiverLabel(record), entry.receiverLabel);
            EXPECT_TRUE(d.m.printer.bytes.empty());
        }
    }
}

TEST(CaseDialogueTest, ReceiverLongitudeMessageIsClearedAtOnceWithTheBanner) {
    Dialogue d;
    d.run(16, "10,400\n40,-10\n2,28\nS\n100\nN\nn\n");
    EXPECT_EQ(d.m.terminal.transcript,
              "\f\n" + kRule + "\n" + kTitleRow + "\nFrom Minneapolis To a Receiver Point\n\n" +
                  joined(kReceiverPrompt, "10,400") + "\nInvalid Longitude. Must Be in Range (-360 TO +360)\n\f\n");
    // The choice's own line is not drawn again.
    d.expectRows({kRule, kTitleRow, "", joined(kReceiverPrompt, "40,-10"), "", "From Minneapolis To Receiver", "",
                  joined(kDatePrompt, "2,28"), "", joined(kSourcePrompt, "S"), "", joined(kSunspotPrompt, "100"), "",
                  "", joined(kHardCopyPrompt, "N"), "", "", joined(kFlagPrompt, "n")});
}

TEST(CaseDialogueTest, TransmitterMessagesStayOnTheScreen) {
    Dialogue d;
    d.run(17, "91,500\n10,400\n45,93\n35,-139\n6,21\nS\n100\nN\nn\n");
    EXPECT_EQ(std::count(d.m.terminal.transcript.begin(), d.m.terminal.transcript.end(), '\f'), 1) << "never cleared";
    // The screen scrolls twice near the end; the messages stayed all along.
    d.expectLinesShown({"\f", kRule, kTitleRow, "From Point to Point", "", joined(kTransmitterPrompt, "91,500"),
                  "Invalid Latitude.  Must Be in Range (-90 TO +90)", "", joined(kTransmitterPrompt, "10,400"),
                  "Invalid Longitude.  Must Be in Range (-360 TO +360)", "", joined(kTransmitterPrompt, "45,93"), "",
                  joined(kReceiverPrompt, "35,-139"), "", joined(kDatePrompt, "6,21"), "", joined(kSourcePrompt, "S"),
                  "", joined(kSunspotPrompt, "100"), "", "", joined(kHardCopyPrompt, "N"), "", "",
                        joined(kFlagPrompt, "n")});
}

TEST(CaseDialogueTest, MonthMessageRedrawsTheBannerAndTheLabelLine) {
    struct Case {
        int choice;
        const char* keys;
        std::string clearedScreenEnd;  // the transcript's last rows before the clear
        std::vector<std::string> rowsAfter;  // rows 3 on, up to the source prompt
    };
    const Case cases[] = {
        {5, "13,1\n6,21\n", joined(kDatePrompt, "13,1"),
         {"", "From Minneapolis To Japan (Tokyo)", "", joined(kDatePrompt, "6,21")}},
        {16, "40,-10\n0,5\n6,21\n", joined(kDatePrompt, "0,5"),
         {"", "From Minneapolis To Receiver", "", joined(kDatePrompt, "6,21")}},
        {17, "45,93\n35,-139\n0,5\n6,21\n", joined(kDatePrompt, "0,5"), {"", joined(kDatePrompt, "6,21")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Dialogue d;
        d.run(c.choice, std::string(c.keys) + "S\n1\nN\nn\n");
        EXPECT_TRUE(d.m.terminal.transcript.ends_with(c.clearedScreenEnd +
                                                      "\nInvalid Month. Must Be in Range (1 TO 12)\n\f\n"));
        std::vector<std::string> expected = {kRule, kTitleRow};
        expected.insert(expected.end(), c.rowsAfter.begin(), c.rowsAfter.end());
        const std::vector<std::string> rest = {"", joined(kSourcePrompt, "S"), "", joined(kSunspotPrompt, "1"), "", "",
                                               joined(kHardCopyPrompt, "N"), "", "", joined(kFlagPrompt, "n")};
        expected.insert(expected.end(), rest.begin(), rest.end());
        d.expectRows(expected);
    }
}

TEST(CaseDialogueTest, DayMessageShowsTheMonthLengthAndRepeatsTheLabelLine) {
    Dialogue d;
    d.run(5, "2,29\n2,28\nF\n64.9\n246\nyes\ny\nn\n");
    d.expectLinesShown({"\f", kRule, kTitleRow, "", "From Minneapolis To Japan (Tokyo)", "", joined(kDatePrompt, "2,29"),
                  "Invalid Day. Must Be in Range (1 TO  28 )", "", "From Minneapolis To Japan (Tokyo)", "",
                  joined(kDatePrompt, "2,28"), "", joined(kSourcePrompt, "F"), joined(kFluxPrompt, "64.9"),
                  "Invalid Flux Number, Must Be Greater Than 65.", joined(kFluxPrompt, "246"),
                  "Results May Be Inaccurate for Flux Greater Than 245.",
                  "A Flux of 246 Equates to a Sunspot Number of 200.95", "", "", joined(kHardCopyPrompt, "yes"), "", "",
                        joined(kHardCopyPrompt, "y"), "", "", joined(kFlagPrompt, "n")});
}

}  // namespace
}  // namespace tarvelo
