// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// In-memory stand-ins for the machine's devices, so the console and
// everything above it run in tests without a terminal or a printer.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/devices.hpp"

namespace tarvelo::testing {

// Plays scripted keys and keeps a plain transcript: rows as they scroll off,
// and the screen's rows followed by a form-feed line at every clear.
class FakeTerminal : public Terminal {
public:
    void typeKeys(std::string_view keys) {
        for (unsigned char c : keys) keys_.push_back(c == '\n' ? 13 : c);
    }
    void typeKey(int code) { keys_.push_back(code); }

    void rowScrollingOff(const ScreenRow& row) override { appendRow(row); }
    void screenClearing(const Screen& screen) override { appendScreen(screen); }
    void present(const Screen&) override { ++presents; }
    int readKey(const Screen& screen, CursorShape cursor) override {
        lastCursor = cursor;
        cursorAtRead.emplace_back(screen.cursorRow(), screen.cursorColumn());
        viewTopAtRead.push_back(rowText(screen.viewRow(1)));
        if (keys_.empty()) return kKeyEndOfInput;
        int key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void close(const Screen& screen) override {
        appendScreen(screen);
        closed = true;
    }

    std::string transcript;
    bool closed = false;
    int presents = 0;
    CursorShape lastCursor = CursorShape::hidden;
    std::vector<std::pair<int, int>> cursorAtRead;
    std::vector<std::string> viewTopAtRead;  // the view's first row at each read

private:
    void appendRow(const ScreenRow& row) { transcript += rowText(row) + "\n"; }
    void appendScreen(const Screen& screen) {
        for (int r = 1; r <= screen.lastNonBlankRow(); ++r) appendRow(screen.row(r));
        transcript += "\f\n";
    }
    std::deque<int> keys_;
};

// Records every byte; fails with the given status from byte number failAt on.
class FakePrinter : public PrinterPort {
public:
    PrinterStatus send(std::uint8_t byte) override {
        if (failAt && bytes.size() >= *failAt) return failure;
        bytes.push_back(static_cast<char>(byte));
        if (onByte) onByte(bytes.size());
        return PrinterStatus::ready;
    }
    std::string bytes;
    std::optional<std::size_t> failAt;
    PrinterStatus failure = PrinterStatus::fault;
    // Called after each byte with the count so far: lets a test act in the middle of a copy.
    std::function<void(std::size_t)> onByte;
};

class FakeTime : public TimeSource {
public:
    Clock::time_point now() override { return current; }
    void sleepUntil(Clock::time_point when) override {
        if (when > current) current = when;
    }
    Clock::time_point current{};
};

struct ToneEvent {
    Clock::time_point at;
    int hertz;
    std::chrono::milliseconds length;
};

class FakeTones : public ToneDevice {
public:
    explicit FakeTones(FakeTime& time) : time_(time) {}
    void startTone(int hertz, std::chrono::milliseconds length) override {
        events.push_back({time_.now(), hertz, length});
    }
    void stopTone() override { ++stops; }
    std::vector<ToneEvent> events;
    int stops = 0;

private:
    FakeTime& time_;
};

// Break and termination requests that a test makes by hand.
class FakeInterrupts : public InterruptRequests {
public:
    bool takeBreak() override { return std::exchange(breakRequested, false); }
    int terminationSignal() override { return endSignal; }
    bool breakRequested = false;
    int endSignal = 0;
};

// A console on fake devices, in plain mode unless asked otherwise.
template <typename TerminalType>
struct BasicFakeMachine {
    explicit BasicFakeMachine(bool plainMode = true)
        : tones(time), console(ConsoleDevices{terminal, printer, tones, time, interrupts, plainMode}) {}
    TerminalType terminal;
    FakePrinter printer;
    FakeTime time;
    FakeTones tones;
    FakeInterrupts interrupts;
    Console console;
};
using FakeMachine = BasicFakeMachine<FakeTerminal>;

}  // namespace tarvelo::testing
