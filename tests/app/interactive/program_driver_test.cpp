// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/interactive/program_driver.hpp"
#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo {
namespace {

using testing::FakeMachine;

class ProgramDriverTest : public ::testing::Test {
protected:
    int run(std::string_view keys) {
        m.terminal.typeKeys(keys);
        return runTarvelo(m.console, input, stations);
    }
    // The plain transcript's pages: the text between form-feed lines.
    std::vector<std::string> pages() const {
        std::vector<std::string> result;
        std::string current;
        std::istringstream lines(m.terminal.transcript);
        for (std::string line; std::getline(lines, line);) {
            if (line == "\f") {
                result.push_back(current);
                current.clear();
            } else {
                current += line + "\n";
            }
        }
        return result;
    }
    // The row whose text starts with the given text, 0 when none does.
    int rowStartingWith(std::string_view text) const {
        for (int row = 1; row <= kScreenRows; ++row)
            if (m.console.screen().rowText(row).starts_with(text)) return row;
        return 0;
    }
    FakeMachine m;
    LineInput input{m.console};
    Stations stations = builtInStations();
};

TEST_F(ProgramDriverTest, ChoicesTypedAsOtherFormsOfSeventeenSelectIt) {
    for (const char* keys : {"17.0\n", "1.7E1\n"}) {
        SCOPED_TRACE(keys);
        FakeMachine fresh;
        LineInput freshInput(fresh.console);
        fresh.terminal.typeKeys(keys);
        EXPECT_EQ(runTarvelo(fresh.console, freshInput, builtInStations()), kExitBreak);
        EXPECT_EQ(fresh.console.screen().rowText(3), "From Point to Point");
    }
}

TEST_F(ProgramDriverTest, AfterAPointToPointCaseTheDefaultTransmitterComesBack) {
    EXPECT_EQ(run("17\n10,20\n30,40\n6,21\nS\n100\nN\nN\n\n1\n6,21\nS\n100\nN\nN\n\n18\n"), kExitNormal);
    const auto p = pages();
    const auto initialization = std::find(p.begin(), p.end(), "\nInitialization for Minneapolis, Minn.\n");
    ASSERT_NE(initialization, p.end()) << "the initialization text on row 2 of an empty screen";
    EXPECT_NE(m.terminal.transcript.find("Latitude: 10   Longitude: 20"), std::string::npos);
    EXPECT_NE(m.terminal.transcript.find("Latitude: 45.08   Longitude: 93.42"), std::string::npos)
        << "the preset case after it starts from the home station again";
}

TEST_F(ProgramDriverTest, APresetCaseGoesStraightBackToTheMenu) {
    EXPECT_EQ(run("5\n6,21\nS\n100\nN\nN\n\n18\n"), kExitNormal);
    const auto p = pages();
    EXPECT_EQ(std::count_if(p.begin(), p.end(),
                            [](const std::string& page) { return page.find("Initialization") != std::string::npos; }),
              1);
}

TEST_F(ProgramDriverTest, BreakDuringAReportActsAtTheNextPrompt) {
    // The break key arrives while the printer copy is being sent.
    m.printer.onByte = [this](std::size_t count) {
        if (count == 1000) m.interrupts.breakRequested = true;
    };
    EXPECT_EQ(run("5\n6,21\nS\n100\nY\nN\n\n18\n"), kExitBreak);
    EXPECT_EQ(m.printer.bytes.substr(m.printer.bytes.size() - 3), "\f\r\n") << "the copy runs to its end";
    const int prompt = rowStartingWith("Press Return to Perform Next Case:");
    ASSERT_GT(prompt, 0);
    EXPECT_EQ(m.console.screen().rowText(prompt + 1), "*Break*");
}

TEST_F(ProgramDriverTest, APrinterFailureEndsTheProgramWithTheReportSoFar) {
    m.printer.failAt = 1000;
    m.printer.failure = PrinterStatus::timeout;
    EXPECT_EQ(run("5\n6,21\nS\n100\nY\nN\n\n18\n"), kExitFailure);
    EXPECT_EQ(m.printer.bytes.size(), 1000u) << "what was printed stays printed";
    const int report = rowStartingWith("Device Timeout at address 0120:");
    ASSERT_GT(report, 2);
    EXPECT_EQ(m.console.screen().rowText(report - 1), "") << "the report's own line end";
    EXPECT_EQ(m.console.screen().rowText(report - 2).substr(19, 1), "|")
        << "the screen shows the table up to the failing row";
    EXPECT_EQ(rowStartingWith("Press Return"), 0);
}

TEST_F(ProgramDriverTest, OtherStationsChangeTheMenuTheStartLineAndTheCase) {
    stations = Stations{HomeStation{"Boston", "Boston, Mass.", 42.5f, 71.0f},
                        {Destination{"Japan", "Tokyo", 35.5f, -139.5f},
                         Destination{"Chile", "Santiago", -33.5f, 70.5f}}};
    // 3 has no destination now: a bad choice, as 19 is.
    EXPECT_EQ(run("3\n2\n6,21\nS\n100\nN\nN\n\n18\n"), kExitNormal);
    const std::string& shown = m.terminal.transcript;
    EXPECT_NE(shown.find("\nInitialization for Boston, Mass.\n"), std::string::npos);
    EXPECT_NE(shown.find("\n 1            From Boston To Japan\n"
                         " 2            From Boston To Chile\n"
                         " 16           From Boston To a Specified Point\n"
                         " 17           Between Specified Points\n"),
              std::string::npos);
    EXPECT_NE(shown.find("Your Choice: 3\n\f\n\n\n\n\n\n\n\n\n\n\n\n                             Bad Choice Number\n"),
              std::string::npos);
    EXPECT_NE(shown.find("\nFrom Boston To Santiago\n"), std::string::npos);
    EXPECT_NE(shown.find("\nLatitude: 42.5   Longitude: 71            Latitude:-33.5    Longitude: 70.5\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tarvelo
