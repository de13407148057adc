// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_terminal.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/break_request.hpp"
#include "platform/descriptor_output.hpp"
#include "platform/signals.hpp"
#include "terminal_streams.hpp"

namespace tarvelo::platform {
namespace {

// All keys the terminal gives for the bytes, up to and including the first
// end of input.
std::vector<int> keysFor(const std::string& bytes) {
    Pipe input;
    input.write(bytes);
    input.closeWriter();
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    std::vector<int> keys;
    for (int k = 0; k != kKeyEndOfInput && keys.size() < 100;) keys.push_back(k = terminal.readKey(screen, CursorShape::normal));
    return keys;
}

TEST(PlainTerminalKeys, LineEndsAndBytes) {
    const int eof = kKeyEndOfInput;
    struct Case {
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"", {eof}},
        {"5\r", {'5', 13, eof}},
        {"5\n", {'5', 13, eof}},
        {"5\r\n", {'5', 13, eof}},
        {"\r\r", {13, 13, eof}},
        {"\r\n\n", {13, 13, eof}},
        {"\n\r\n\r", {13, 13, 13, eof}},
        {"\r\nY\r\n", {13, 'Y', 13, eof}},
        // Only an LF directly after a CR is swallowed.
        {"\rx\n", {13, 'x', 13, eof}},
        {std::string("\x00\x03\x1b\x7f\x08\t\xc8", 7), {0, 3, 27, 127, 8, 9, 200, eof}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysFor(c.bytes), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
}

TEST(PlainTerminalKeys, EndOfInputStaysEnded) {
    Pipe input;
    input.closeWriter();
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), kKeyEndOfInput);
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), kKeyEndOfInput);
}

TEST(PlainTerminalKeys, CarriageReturnAnswersWithoutWaitingForTheNextByte) {
    Pipe input;
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    input.write("\r");
    auto pending = std::async(std::launch::async, [&] { return terminal.readKey(screen, CursorShape::normal); });
    const bool answered = pending.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) input.closeWriter();  // unblock the read so the test can end
    ASSERT_TRUE(answered) << "readKey waited for the byte after CR";
    EXPECT_EQ(pending.get(), 13);
    // The LF of a CRLF split across two writes still belongs to the CR.
    input.write("\nA");
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), 'A');
}

class PlainTerminalSignals : public testing::Test {
protected:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    void SetUp() override {
        interrupts::reset();
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], nullptr, &previous_[i]);
        installRequestHandlers();
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
        interrupts::reset();
    }
    struct sigaction previous_[3] {};
};

TEST_F(PlainTerminalSignals, SigintCutsABlockedReadShort) {
    Pipe input;
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    const pthread_t reader = pthread_self();
    std::thread sender([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pthread_kill(reader, SIGINT);
    });
    const int key = terminal.readKey(screen, CursorShape::normal);
    sender.join();
    EXPECT_EQ(key, kKeyInterrupted);
    EXPECT_TRUE(interrupts::takeBreak());
}

TEST_F(PlainTerminalSignals, PendingRequestAnswersBeforeReadingAndIsKept) {
    Pipe input;
    input.write("a");
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    interrupts::requestTermination(SIGTERM);
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), kKeyInterrupted);
    EXPECT_EQ(interrupts::terminationSignal(), SIGTERM);
    interrupts::reset();
    interrupts::requestBreak();
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), kKeyInterrupted);
    EXPECT_TRUE(interrupts::takeBreak());
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), 'a');
}

// Keys come from one read of everything waiting, not a read per key; a
// request made between two buffered keys still answers at the next one.
TEST_F(PlainTerminalSignals, KeysComeFromABlockReadAndRequestsStillCutIn) {
    Pipe input;
    input.write("abc");
    std::ostringstream out;
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), 'a');
    int waiting = -1;
    ASSERT_EQ(::ioctl(input.readEnd, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 0) << "the bytes after the first key were read one at a time";
    interrupts::requestBreak();
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), kKeyInterrupted);
    EXPECT_TRUE(interrupts::takeBreak());
    EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), 'b');
}

// What was read ahead and not used goes back to an input file at the end, so
// that the next reader of the file starts where the program stopped.
TEST(PlainTerminalKeys, UnusedInputGoesBackToAFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int fd = ::fileno(file);
    ASSERT_EQ(::write(fd, "18\nrest", 7), 7);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    std::ostringstream out;
    PlainTerminal terminal(fd, out);
    Screen screen;
    for (const int key : {int{'1'}, int{'8'}, 13}) EXPECT_EQ(terminal.readKey(screen, CursorShape::normal), key);
    terminal.close(screen);
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 3);
    std::fclose(file);
}

void writeLine(Screen& screen, const std::string& text) {
    for (unsigned char c : text) screen.writeCharacter(c);
    screen.endLine();
}

// A screen whose transcript goes to a string.
class PlainTerminalOutput : public testing::Test {
protected:
    void SetUp() override { screen.setListener(&terminal); }
    std::ostringstream out;
    Pipe input;
    PlainTerminal terminal{input.readEnd, out};
    Screen screen;
};

TEST_F(PlainTerminalOutput, ScrolledRowsAreWrittenAsTheyLeave) {
    for (int i = 1; i <= 23; ++i) writeLine(screen, "line " + std::to_string(i) + "   ");
    EXPECT_EQ(out.str(), "");
    writeLine(screen, "line 24");  // the cursor was on row 24: row 1 leaves
    writeLine(screen, "line 25");
    EXPECT_EQ(out.str(), "line 1\nline 2\n");
}

TEST_F(PlainTerminalOutput, ClearingWritesThePageAndAFormFeedLine) {
    screen.clear();  // a blank page is only the form-feed line
    writeLine(screen, "  Top  ");
    screen.endLine();
    writeLine(screen, std::string("a\x01\x1b\x7f") + "\xe9" + "b");
    screen.placeCursor(25, 79);  // row 25 stays out of the flow of text
    screen.writeCharacter('Z');
    screen.clear();
    const std::string page = "  Top\n"
                             "\n"
                             "a???\xe9"
                             "b\n" +
                             std::string(21, '\n') + std::string(78, ' ') + "Z\n";
    EXPECT_EQ(out.str(), "\f\n" + page + "\f\n");
}

TEST_F(PlainTerminalOutput, CloseWritesTheFinalScreenOnce) {
    writeLine(screen, "*Break*");
    terminal.close(screen);
    terminal.close(screen);
    EXPECT_EQ(out.str(), "*Break*\n\f\n");
}

// Writes a page to out, then reads the key "x"; beforeRead runs in between.
int keyAfterAPage(std::ostream& out, const std::function<void()>& beforeRead = [] {}) {
    Pipe input;
    input.write("x");
    PlainTerminal terminal(input.readEnd, out);
    Screen screen;
    screen.setListener(&terminal);
    writeLine(screen, "Your Choice:");
    screen.clear();
    beforeRead();
    const int key = terminal.readKey(screen, CursorShape::normal);
    screen.setListener(nullptr);
    return key;
}

TEST(PlainTerminalFlush, OutputIsFlushedBeforeEachKeyRead) {
    FlushRecorder recorder;
    std::ostream out(&recorder);
    EXPECT_EQ(keyAfterAPage(out, [&] { EXPECT_TRUE(recorder.flushes.empty()); }), 'x');
    ASSERT_FALSE(recorder.flushes.empty());
    EXPECT_EQ(recorder.flushes.back(), "Your Choice:\n\f\n");
}

// Nobody sees a dialogue whose transcript cannot be written: the keys end.
TEST(PlainTerminalFlush, OutputThatCannotBeWrittenEndsTheKeys) {
    DescriptorStream out(-1);
    EXPECT_EQ(keyAfterAPage(out), kKeyEndOfInput);
    EXPECT_EQ(out.error(), EBADF);
}

}  // namespace
}  // namespace tarvelo::platform
