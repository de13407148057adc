// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_terminal.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>
#include <utility>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "platform/signals.hpp"
#include "support/fake_devices.hpp"
#include "terminal_streams.hpp"

namespace tarvelo::platform {
namespace {

// The console and its line editor on a line terminal whose input is a pipe:
// what the typist's terminal shows is what the terminal wrote, plus the
// echo of the answers, which it must not write again.
class LineTerminalDialogue : public ::testing::Test {
protected:
    std::string written() const { return recorder.str(); }

    Pipe input;
    FlushRecorder recorder;
    std::ostream out{&recorder};
    LineTerminal terminal{input.readEnd, out};
    testing::FakePrinter printer;
    testing::FakeTime time;
    testing::FakeTones tones{time};
    testing::FakeInterrupts interrupts;
    Console console{ConsoleDevices{terminal, printer, tones, time, interrupts, false}};
    LineInput lines{console};
};

TEST_F(LineTerminalDialogue, PromptIsShownBeforeTheAnswerAndTheEchoIsNotRepeated) {
    input.write("abc\n7\n");
    console.printLine(OutputChannel::screen, "Path Options");
    EXPECT_EQ(lines.inputNumber("Your Choice: "), 7.0f);
    ASSERT_FALSE(recorder.flushes.empty());
    EXPECT_EQ(recorder.flushes.front(), "Path Options\nYour Choice: ");
    EXPECT_EQ(written(), "Path Options\nYour Choice: ?Redo from start\nYour Choice: ");
}

TEST_F(LineTerminalDialogue, EachRowIsWrittenOnceWhetherItScrollsOffOrNot) {
    input.write("5\n");
    std::string rows;
    for (int i = 1; i <= 30; ++i) {
        console.printLine(OutputChannel::screen, "row " + std::to_string(i));
        rows += "row " + std::to_string(i) + "\n";
    }
    lines.inputNumber("Choice: ");
    console.printLine(OutputChannel::screen, "after");
    console.clearScreen();
    console.printLine(OutputChannel::screen, "*Break*");
    terminal.close(console.screen());
    terminal.close(console.screen());
    EXPECT_EQ(written(), rows + "Choice: after\n\f\n*Break*\n");
}

TEST_F(LineTerminalDialogue, AnAnswerLongerThanARowIsNotWrittenAgain) {
    input.write(std::string(85, 'a') + "\n");
    EXPECT_EQ(lines.inputText("T: "), std::string(85, 'a'));
    console.printLine(OutputChannel::screen, "done");
    terminal.close(console.screen());
    EXPECT_EQ(written(), "T: done\n");
}

TEST_F(LineTerminalDialogue, APauseShowsTheTextSoFarAndAClearingEndsItsRow) {
    console.moveCursor(3, 5);
    console.writeText("Bad Choice");
    console.shortPause();
    ASSERT_FALSE(recorder.flushes.empty());
    EXPECT_EQ(recorder.flushes.back(), "\n\n    Bad Choice");
    console.clearScreen();
    EXPECT_EQ(written(), "\n\n    Bad Choice\n\f\n");
}

TEST_F(LineTerminalDialogue, TheBellFollowsTheTextPrintedBeforeIt) {
    input.write("\n");
    lines.inputNumber("Go: ");
    console.printLine(OutputChannel::screen, "Report");
    console.writeText("Press Return: ");
    terminal.ringBell();
    EXPECT_EQ(recorder.flushes.back(), "Go: Report\nPress Return: \a");
}

TEST_F(LineTerminalDialogue, AfterAContinueTheRowBeingAnsweredIsWrittenAgainFromItsStart) {
    // The shell's lines stand under the prompt when the program goes on:
    // after a stop while it waits, or after one once the prompt was written
    // (during the tones). A row written after the continue is written once.
    installContinueHandler();
    input.write("7\n");
    bool stopped = false;  // once: the program stops while it waits
    recorder.atFlush = [&stopped] {
        if (!std::exchange(stopped, true)) raise(SIGCONT);
    };
    EXPECT_EQ(lines.inputNumber("Your Choice: "), 7.0f);
    EXPECT_EQ(written(), "Your Choice: Your Choice: ");
    recorder.atFlush = nullptr;

    input.write("\n");
    console.writeText("Press Return: ");
    terminal.ringBell();
    raise(SIGCONT);
    lines.inputNumber("");
    EXPECT_EQ(written(), "Your Choice: Your Choice: Press Return: \aPress Return: ");

    input.write("7\n");
    raise(SIGCONT);
    EXPECT_EQ(lines.inputNumber("Again: "), 7.0f);
    EXPECT_EQ(written(), "Your Choice: Your Choice: Press Return: \aPress Return: Again: ");
}

}  // namespace
}  // namespace tarvelo::platform
