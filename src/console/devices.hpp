// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console needs from the machine: a terminal (display and keyboard),
// a printer port, a tone generator and a clock. The platform layer provides
// the real ones; tests provide in-memory fakes.

#include <chrono>
#include <cstdint>

#include "console/key_codes.hpp"
#include "console/screen.hpp"

namespace tarvelo {

enum class CursorShape { hidden, normal, tall };

// The display and the keyboard, which on a real terminal are one device.
class Terminal : public ScreenListener {
public:
    // Bring the visible display up to date with the screen, cursor hidden.
    virtual void present(const Screen& screen) = 0;
    // Show the screen with the cursor in the given shape and wait for a key.
    virtual int readKey(const Screen& screen, CursorShape cursor) = 0;
    // The program ends: leave the display as the user should find it.
    virtual void close(const Screen& screen) = 0;
};

enum class PrinterStatus {
    ready,
    timeout,
    fault,
    outOfPaper,
    unavailable,
    cancelled,  // the wait was cut short because the program is asked to end
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Send one byte and wait until the printer took it or failed.
    virtual PrinterStatus send(std::uint8_t byte) = 0;
};

using Clock = std::chrono::steady_clock;

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual Clock::time_point now() = 0;
    virtual void sleepUntil(Clock::time_point when) = 0;
};

// Requests that arrive at any moment (the break key, a signal that asks the
// program to end) and are acted upon at the next key read.
class InterruptRequests {
public:
    virtual ~InterruptRequests() = default;
    // True once per break request: reading it consumes it.
    virtual bool takeBreak() = 0;
    // The signal that asked the program to end, 0 when none did.
    virtual int terminationSignal() = 0;
};

// Sounds one tone and returns at once; the kernel or terminal plays it on.
class ToneDevice {
public:
    virtual ~ToneDevice() = default;
    virtual void startTone(int hertz, std::chrono::milliseconds length) = 0;
    virtual void stopTone() = 0;
};

}  // namespace tarvelo
