// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's devices, chosen for how the program was started: when
// standard input and output are both terminals, a full-screen ncurses
// terminal, or a line-by-line one where the terminal type cannot be driven
// full-screen; plain streams otherwise.

#include <memory>

#include "console/devices.hpp"
#include "console/screen.hpp"
#include "platform/descriptor_output.hpp"

namespace tarvelo {

struct PlatformDevices {
    // Plain mode's transcript on standard output; declared before the
    // terminal that writes to it, so that it outlives the terminal.
    std::unique_ptr<platform::DescriptorStream> transcript;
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

// Closes the terminal and returns the status to exit with: a transcript that
// could not be written is reported on standard error and is a failure (1).
int closePlatform(PlatformDevices& devices, const Screen& screen, int status);

}  // namespace tarvelo
