// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo {
namespace {

using testing::FakeMachine;
constexpr auto screen = OutputChannel::screen;
constexpr auto printer = OutputChannel::printer;

ErrorCode faultOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalFault& fault) {
        return fault.code();
    }
    return ErrorCode{};
}

class OutputRules : public ::testing::Test {
protected:
    // Puts the channel's next character in the given column of the current line.
    void startAt(OutputChannel channel, int column) {
        m.console.tabTo(channel, column);
        ASSERT_EQ(m.console.column(channel), column);
    }
    FakeMachine m;
};

TEST(LineFitRule, MovesAnItemThatDoesNotFitOnWhatIsLeftOfTheLine) {
    struct Case {
        int column;
        std::string text;  // a number item's text is " 45.08 ", 7 characters
        bool staysOnLine;
    } cases[] = {{74, "", true}, {75, "", false}, {76, "ABCDE", true}, {77, "ABCDE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        FakeMachine m;
        m.console.tabTo(screen, c.column);
        if (c.text.empty()) {
            m.console.printItem(screen, 45.08f, ItemSeparator::noSeparator);
        } else {
            m.console.printItem(screen, c.text, ItemSeparator::noSeparator);
        }
        const std::string printed = c.text.empty() ? " 45.08" : c.text;
        if (c.staysOnLine) {
            EXPECT_EQ(m.console.screen().rowText(1), std::string(c.column - 1, ' ') + printed);
            EXPECT_EQ(m.console.screen().cursorRow(), 2) << "column 80 was written: the cursor moved on";
            EXPECT_EQ(m.console.column(screen), 1);
        } else {
            EXPECT_EQ(m.console.screen().rowText(1), "");
            EXPECT_EQ(m.console.screen().rowText(2), printed);
        }
    }
}

TEST_F(OutputRules, ItemEndingInColumn80ThenLineEndLeavesAnEmptyRow) {
    startAt(screen, 76);
    m.console.printItem(screen, "ABCDE", ItemSeparator::endOfLine);
    EXPECT_EQ(m.console.screen().rowText(1), std::string(75, ' ') + "ABCDE");
    EXPECT_EQ(m.console.screen().cursorRow(), 3);

    startAt(printer, 76);
    m.console.printItem(printer, "ABCDE", ItemSeparator::endOfLine);
    EXPECT_EQ(m.printer.bytes, std::string(75, ' ') + "ABCDE\r\n\r\n");
}

TEST_F(OutputRules, EmptyTextWithLineEndOnlyEndsTheLine) {
    m.console.printItem(screen, "", ItemSeparator::endOfLine);
    m.console.printItem(printer, "", ItemSeparator::endOfLine);
    EXPECT_EQ(m.console.screen().cursorRow(), 2);
    EXPECT_EQ(m.printer.bytes, "\r\n");
}

TEST_F(OutputRules, NextZoneReachesTheNextZoneStartOrEndsTheLine) {
    m.console.printItem(screen, 1.0f, ItemSeparator::nextZone);
    EXPECT_EQ(m.console.column(screen), 15);
    m.console.printItem(screen, 18.0f, ItemSeparator::nextZone);
    EXPECT_EQ(m.console.column(screen), 29);
    EXPECT_EQ(m.console.screen().rowText(1), " 1             18");

    startAt(printer, 56);
    m.console.printItem(printer, "", ItemSeparator::nextZone);
    EXPECT_EQ(m.console.column(printer), 57);
    m.console.printItem(printer, "", ItemSeparator::nextZone);
    EXPECT_EQ(m.console.column(printer), 1) << "no zone after 57 has room: the line ends";
    EXPECT_EQ(m.printer.bytes, std::string(56, ' ') + "\r\n");
}

TEST_F(OutputRules, TabRuleWrapsAndEndsLines) {
    struct Case {
        int target;
        int expectedColumn;
        bool newLine;
    } cases[] = {{20, 20, true}, {21, 21, false}, {85, 5, true}, {0, 1, true}, {-4, 1, true}, {80, 80, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        FakeMachine fresh;
        fresh.console.tabTo(screen, 21);
        fresh.console.tabTo(screen, c.target);
        EXPECT_EQ(fresh.console.screen().cursorRow(), c.newLine ? 2 : 1);
        EXPECT_EQ(fresh.console.column(screen), c.expectedColumn);
    }
}

TEST_F(OutputRules, TabPaintsSkippedCellsInTheCurrentColours) {
    m.console.setColour(0, 7);
    m.console.tabTo(screen, 4);
    EXPECT_EQ(m.console.screen().cell(1, 3).attribute, 112);
    EXPECT_EQ(m.console.screen().cell(1, 4).attribute, 7) << "the cursor cell is not written";
}

TEST_F(OutputRules, PrintFormattedWritesPatternAndFieldWithoutLineFit) {
    m.console.printFormatted(screen, "    ##.#", 14.5f);
    m.console.printFormatted(screen, "    ##.#", 125.0f);
    EXPECT_EQ(m.console.screen().rowText(1), "    14.5    %125.0");
    startAt(screen, 76);
    m.console.printFormatted(screen, "    ##.#", 5.2f);
    EXPECT_EQ(m.console.screen().rowText(2), "5.2") << "the field runs over the edge, it is never moved";
}

TEST_F(OutputRules, PrinterChannelCountsOnlyPrintableCharacters) {
    m.console.printItem(printer, "AB\f", ItemSeparator::noSeparator);
    EXPECT_EQ(m.console.column(printer), 3);
    m.console.printItem(printer, std::string(78, 'x'), ItemSeparator::noSeparator);
    EXPECT_EQ(m.console.column(printer), 1) << "printing into column 80 ends the line";
    EXPECT_EQ(m.printer.bytes, "AB\f" + std::string(78, 'x') + "\r\n");
    m.console.printItem(printer, "\r", ItemSeparator::noSeparator);
    EXPECT_EQ(m.printer.bytes.substr(m.printer.bytes.size() - 2), "\r\n");
}

TEST_F(OutputRules, PrinterFailuresMapToTheirErrors) {
    const std::pair<PrinterStatus, ErrorCode> cases[] = {
        {PrinterStatus::timeout, ErrorCode::deviceTimeout},
        {PrinterStatus::fault, ErrorCode::deviceFault},
        {PrinterStatus::outOfPaper, ErrorCode::outOfPaper},
        {PrinterStatus::unavailable, ErrorCode::deviceUnavailable},
    };
    for (const auto& [status, code] : cases) {
        FakeMachine fresh;
        fresh.printer.failAt = 2;
        fresh.printer.failure = status;
        EXPECT_EQ(faultOf([&] { fresh.console.printItem(printer, "ABCD", ItemSeparator::endOfLine); }), code);
        EXPECT_EQ(fresh.printer.bytes, "AB") << "what was printed before the failure stays printed";
    }
}

// A printer wait cut short by SIGTERM or SIGHUP ends the program with the
// signal's status, not with a printer error.
TEST_F(OutputRules, PrinterWaitCancelledByAnEndRequestEndsWithItsStatus) {
    const std::function<void(Console&)> printing[] = {
        [](Console& c) { c.printItem(printer, "ABCD", ItemSeparator::noSeparator); },
        [](Console& c) { c.endLine(printer); },
    };
    for (const auto& print : printing) {
        FakeMachine fresh;
        fresh.printer.failAt = 0;
        fresh.printer.failure = PrinterStatus::cancelled;
        fresh.interrupts.endSignal = SIGHUP;
        try {
            print(fresh.console);
            ADD_FAILURE() << "the program went on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 128 + SIGHUP);
        }
    }
}

TEST_F(OutputRules, CursorAndColourArgumentsAreChecked) {
    m.console.moveCursor(80);
    EXPECT_EQ(m.console.column(screen), 80);
    m.console.moveCursor(25, 1);
    EXPECT_EQ(m.console.screen().cursorRow(), 25);
    for (auto bad : std::initializer_list<std::function<void()>>{
             [&] { m.console.moveCursor(81); }, [&] { m.console.moveCursor(0); },
             [&] { m.console.moveCursor(26, 1); }, [&] { m.console.setColour(32); },
             [&] { m.console.setColour(7, 16); }, [&] { m.console.setColour(-1, 0); }}) {
        EXPECT_EQ(faultOf(bad), ErrorCode::illegalFunctionCall);
    }
}

TEST_F(OutputRules, AttributeFollowsTheColourState) {
    const std::tuple<int, int, int> cases[] = {{0, 7, 112}, {7, 0, 7}, {10, 0, 10}, {23, 1, 128 + 16 + 7}};
    for (const auto& [fg, bg, attribute] : cases) {
        m.console.setColour(fg, bg);
        EXPECT_EQ(m.console.screen().attribute(), attribute);
    }
}

TEST_F(OutputRules, TextFlowScrollsRowsOneTo24AndLeavesRow25Alone) {
    for (int i = 1; i <= 25; ++i) m.console.printItem(screen, "row " + std::to_string(i), ItemSeparator::endOfLine);
    EXPECT_EQ(m.console.screen().rowText(1), "row 3");
    EXPECT_EQ(m.console.screen().rowText(23), "row 25");
    EXPECT_EQ(m.console.screen().rowText(24), "");
    EXPECT_EQ(m.console.screen().rowText(25), "");
    EXPECT_EQ(m.terminal.transcript, "row 1\nrow 2\n");
    EXPECT_EQ(m.console.screen().cursorRow(), 24);

    m.console.moveCursor(25, 1);
    m.console.printItem(screen, "last", ItemSeparator::endOfLine);
    EXPECT_EQ(m.console.screen().rowText(22), "row 25") << "a line end on row 25 scrolls rows 1 to 24";
    EXPECT_EQ(m.console.screen().cursorRow(), 24);
    EXPECT_EQ(m.console.screen().rowText(25), "last");
}

TEST_F(OutputRules, ClearScreenBlanksInTheCurrentAttributeAndHomes) {
    m.console.printItem(screen, "text", ItemSeparator::endOfLine);
    m.console.setColour(0, 7);
    m.console.clearScreen();
    EXPECT_EQ(m.console.screen().cell(25, 80).attribute, 112);
    EXPECT_EQ(m.console.screen().cursorRow(), 1);
    EXPECT_EQ(m.terminal.transcript, "text\n\f\n");
}

TEST_F(OutputRules, FatalErrorReportsMessageAndLocationThenEnds) {
    m.console.printItem(screen, "partial", ItemSeparator::noSeparator);
    try {
        m.console.fatalError(FatalFault(ErrorCode::deviceUnavailable, {0x0120, 0x002A}));
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, kExitFailure);
    }
    EXPECT_EQ(m.console.screen().rowText(2), "Device Unavailable at address 0120:002A");
    EXPECT_EQ(m.console.screen().cursorRow(), 4) << "the report's line end and the program's own";
    EXPECT_EQ(errorMessage(99), "Unprintable error");
}

TEST(ToneQueue, ThreeBeepsSoundAsOneToneAndTheCallerGoesOnDuringTheThird) {
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    FakeMachine m(/*plainMode=*/false);
    const auto start = m.time.now();
    for (int i = 0; i < 3; ++i) m.console.beep();
    ASSERT_EQ(m.tones.events.size(), 3u);
    // Four ticks of the 18.2 Hz clock each: 0.21978 s.
    const microseconds starts[] = {microseconds(0), microseconds(219780), microseconds(439560)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m.tones.events[i].hertz, 800);
        EXPECT_EQ(m.tones.events[i].at - start, starts[i]) << "no gap, no overlap";
        EXPECT_EQ(m.tones.events[i].length, milliseconds(219));
    }
    EXPECT_EQ(m.time.now() - start, starts[2]) << "back as soon as the third has started";
    const auto heard = m.tones.events[2].at + m.tones.events[2].length - start;
    EXPECT_NEAR(std::chrono::duration<double>(heard).count(), 0.66, 0.005) << "one tone of about 0.66 s";
}

TEST(ToneQueue, RefusalSoundIsTwoTicksHighThenLowAndPlainModeIsSilent) {
    FakeMachine m(false);
    m.console.refusalSound();
    ASSERT_EQ(m.tones.events.size(), 2u);
    EXPECT_EQ(m.tones.events[0].hertz, 1000);
    EXPECT_EQ(m.tones.events[1].hertz, 500);
    EXPECT_EQ(m.tones.events[0].length, std::chrono::milliseconds(54));
    EXPECT_EQ(m.tones.events[1].at - m.tones.events[0].at, std::chrono::microseconds(54945));

    FakeMachine plain(true);
    plain.console.beep();
    plain.console.shortPause();
    EXPECT_TRUE(plain.tones.events.empty());
    EXPECT_EQ(plain.time.now(), Clock::time_point{});
}

}  // namespace
}  // namespace tarvelo
