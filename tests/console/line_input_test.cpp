// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo {
namespace {

using testing::FakeMachine;

class LineInputTest : public ::testing::Test {
protected:
    int statusOfEnd(const std::function<void()>& action) {
        try {
            action();
        } catch (const ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }
    FakeMachine m;
    LineInput input{m.console};
};

TEST_F(LineInputTest, PromptAnswerAndLineEnd) {
    m.terminal.typeKeys("17.6\n");
    EXPECT_FLOAT_EQ(input.inputNumber("Your Choice: "), 17.6f);
    EXPECT_EQ(m.console.screen().rowText(1), "Your Choice: 17.6");
    EXPECT_EQ(m.console.screen().cursorRow(), 2);
    EXPECT_EQ(m.terminal.cursorAtRead.front(), std::make_pair(1, 14)) << "the cursor waits after the prompt";
    EXPECT_EQ(m.terminal.lastCursor, CursorShape::normal);
}

TEST_F(LineInputTest, FailedLinesAskAgainDirectlyBelow) {
    m.terminal.typeKeys("abc\n1e40\n3,4\n\n");
    EXPECT_EQ(input.inputNumber("N: "), 0.0f) << "Return alone is the number 0";
    const char* rows[] = {"N: abc", "?Redo from start", "N: 1e40", "Overflow", "?Redo from start",
                          "N: 3,4", "?Redo from start", "N:"};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(m.console.screen().rowText(r + 1), rows[r]) << "row " << r + 1;
}

TEST_F(LineInputTest, EditingIsShownOnTheScreen) {
    // Type "1x3", go left twice, delete the x, insert "2" and finish.
    m.terminal.typeKeys("1x3");
    for (int key : {key::left, key::left, key::right, key::backspace, key::insert, int{'2'}, key::enter}) m.terminal.typeKey(key);
    EXPECT_EQ(input.inputNumber("? "), 123.0f);
    EXPECT_EQ(m.console.screen().rowText(1), "? 123");
    EXPECT_EQ(m.terminal.lastCursor, CursorShape::tall) << "insert mode shows the tall cursor";
}

TEST_F(LineInputTest, EscapeBlanksTheShownLine) {
    m.terminal.typeKeys("45.08");
    m.terminal.typeKey(key::escape);
    m.terminal.typeKeys("7\n");
    EXPECT_EQ(input.inputNumber("? "), 7.0f);
    EXPECT_EQ(m.console.screen().rowText(1), "? 7");
}

TEST_F(LineInputTest, LongLineWrapsAndScrollsWithTheText) {
    for (int i = 0; i < 23; ++i) m.console.endLine(OutputChannel::screen);
    m.terminal.typeKeys(std::string(100, 'a'));
    m.terminal.typeKey(key::escape);
    m.terminal.typeKeys("b\n");
    EXPECT_EQ(input.inputText("T: "), "b");
    EXPECT_EQ(m.console.screen().rowText(23), "T: b") << "the line's start moved up with the scroll";
    EXPECT_EQ(m.console.screen().rowText(24), "");
}

TEST_F(LineInputTest, RefusedKeysSoundAndLeaveTheLineAlone) {
    FakeMachine loud(false);
    LineInput loudInput(loud.console);
    loud.terminal.typeKey(key::up);
    loud.terminal.typeKeys("5\n");
    EXPECT_EQ(loudInput.inputNumber("? "), 5.0f);
    ASSERT_EQ(loud.tones.events.size(), 2u);
    EXPECT_EQ(loud.console.screen().rowText(1), "? 5");
}

// Where a pause takes them, Up, Down, Page Up and Page Down move the view
// over the rows that scrolled off, within those kept, and any other key
// shows the screen again before it acts; the screen itself never changes.
TEST_F(LineInputTest, ViewKeysMoveTheViewWhereThePauseTakesThem) {
    for (int i = 1; i <= 30; ++i) m.console.printLine(OutputChannel::screen, "line " + std::to_string(i));
    for (int key : {key::pageUp, key::up, key::down, key::pageDown, key::pageUp, int{'5'}, key::enter})
        m.terminal.typeKey(key);
    EXPECT_EQ(input.inputNumber("? ", ViewKeys::scrollBack), 5.0f);
    const std::vector<std::string> viewTops = {"line 8", "line 1", "line 1", "line 2", "line 8", "line 1", "line 8"};
    EXPECT_EQ(m.terminal.viewTopAtRead, viewTops);
    EXPECT_EQ(m.console.screen().rowText(1), "line 9");
    EXPECT_EQ(m.console.screen().rowText(23), "? 5");
}

TEST_F(LineInputTest, BreakKeyShowsBreakOnTheNextRow) {
    m.terminal.typeKeys("12");
    m.terminal.typeKey(key::breakKey);
    EXPECT_EQ(statusOfEnd([&] { input.inputNumber("Your Choice: "); }), kExitBreak);
    EXPECT_EQ(m.console.screen().rowText(1), "Your Choice: 12");
    EXPECT_EQ(m.console.screen().rowText(2), "*Break*");
}

TEST_F(LineInputTest, EndOfInputAndAsynchronousBreakActAtTheNextRead) {
    EXPECT_EQ(statusOfEnd([&] { input.inputText("A: "); }), kExitBreak);
    EXPECT_EQ(m.console.screen().rowText(2), "*Break*");

    FakeMachine other;
    LineInput otherInput(other.console);
    other.terminal.typeKeys("5\n");
    other.interrupts.breakRequested = true;
    EXPECT_EQ(statusOfEnd([&] { otherInput.inputNumber("B: "); }), kExitBreak);
    EXPECT_EQ(other.console.screen().rowText(1), "B:") << "the prompt is shown before the break acts";
}

TEST_F(LineInputTest, TerminationSignalEndsWithItsStatus) {
    m.terminal.typeKeys("5\n");
    m.interrupts.endSignal = 15;
    EXPECT_EQ(statusOfEnd([&] { input.inputNumber("? "); }), 128 + 15);
}

}  // namespace
}  // namespace tarvelo
