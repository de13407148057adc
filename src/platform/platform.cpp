#include "platform/platform.hpp"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/break_request.hpp"
#include "platform/curses_terminal.hpp"
#include "platform/plain_terminal.hpp"
#include "platform/printer_port.hpp"
#include "platform/signals.hpp"
#include "platform/tones.hpp"

namespace tarvelo {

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
        if (ConsoleTones::available(STDIN_FILENO)) {
            devices.tones = std::make_unique<ConsoleTones>(STDIN_FILENO);
        } else {
            devices.tones = std::make_unique<BellTones>([bell] { bell->ringBell(); }, [] { return Clock::now(); });
        }
        devices.terminal = std::move(screen);
        devices.plainMode = false;
    } else {
        devices.terminal = std::make_unique<PlainTerminal>(STDIN_FILENO, std::cout);
        devices.tones = std::make_unique<SilentTones>();
        devices.plainMode = true;
    }
    return devices;
}

}  // namespace tarvelo
