// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>

#include "platform/break_request.hpp"
#include "platform/curses_terminal.hpp"
#include "platform/line_terminal.hpp"
#include "platform/plain_terminal.hpp"
#include "platform/printer_port.hpp"
#include "platform/signals.hpp"
#include "platform/tones.hpp"

namespace tarvelo {
namespace {

constexpr int kExitOutputFailed = 1;

// A person at a terminal hears the tones: on the console's speaker where
// there is one, else as the terminal's bell.
std::unique_ptr<ToneDevice> terminalTones(std::function<void()> ringBell) {
    using namespace platform;
    if (ConsoleTones::available(STDIN_FILENO)) return std::make_unique<ConsoleTones>(STDIN_FILENO);
    return std::make_unique<BellTones>(std::move(ringBell), [] { return Clock::now(); });
}

}  // namespace

PlatformDevices openPlatform() {
    using namespace platform;
    PlatformDevices devices;
    // Before curses starts: it installs handlers of its own only for signals
    // that still have their default action.
    installRequestHandlers();
    ignoreBrokenPipes();
    devices.interrupts = std::make_unique<SignalRequests>();

    PrinterTarget printer = choosePrinter(std::getenv("TARVELO_PRINTER"));
    resetParallelPort(printer.path);
    devices.printer = std::make_unique<DevicePrinter>(std::move(printer), terminationRequested);
    devices.time = std::make_unique<SteadyTime>();

    if (std::unique_ptr<CursesTerminal> screen = CursesTerminal::open()) {
        CursesTerminal* bell = screen.get();
        devices.tones = terminalTones([bell] { bell->ringBell(); });
        devices.terminal = std::move(screen);
        devices.plainMode = false;
    } else if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        devices.transcript = std::make_unique<DescriptorStream>(STDOUT_FILENO);
        // After a stop the prompt is written again (the shell wrote over it).
        installContinueHandler();
        auto lines = std::make_unique<LineTerminal>(STDIN_FILENO, *devices.transcript);
        LineTerminal* bell = lines.get();
        devices.tones = terminalTones([bell] { bell->ringBell(); });
        devices.terminal = std::move(lines);
        devices.plainMode = false;
    } else {
        devices.transcript = std::make_unique<DescriptorStream>(STDOUT_FILENO);
        devices.terminal = std::make_unique<PlainTerminal>(STDIN_FILENO, *devices.transcript);
        devices.tones = std::make_unique<SilentTones>();
        devices.plainMode = true;
    }
    return devices;
}

int closePlatform(PlatformDevices& devices, const Screen& screen, int status) {
    devices.terminal->close(screen);
    if (!devices.transcript || devices.transcript->error() == 0) return status;
    std::cerr << "tarvelo: cannot write to standard output: " << std::strerror(devices.transcript->error()) << '\n';
    return kExitOutputFailed;
}

}  // namespace tarvelo
