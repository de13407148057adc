#pragma once
// The machine's devices, chosen for how the program was started: when
// standard input and output are both terminals, a full-screen ncurses
// terminal, or a line-by-line one where the terminal type cannot be driven
// full-screen; plain streams otherwise.

#include <memory>

#include "console/devices.hpp"

namespace tarvelo {

struct PlatformDevices {
    std::unique_ptr<Terminal> terminal;
    std::unique_ptr<PrinterPort> printer;
    std::unique_ptr<ToneDevice> tones;
    std::unique_ptr<TimeSource> time;
    std::unique_ptr<InterruptRequests> interrupts;
    bool plainMode = true;
};

// Installs the signal handlers, resets a parallel printer port that is
// present, and opens the terminal.
PlatformDevices openPlatform();

}  // namespace tarvelo
