// TARVELO: hour-by-hour maximum usable frequency of an HF radio path.

#include <iostream>

#include "app/command_line.hpp"
#include "console/console.hpp"
#include "console/line_input.hpp"
#include "app/program_driver.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    using namespace tarvelo;
    if (const auto status = handleCommandLine(argc, argv, std::cout, std::cerr)) return *status;

    PlatformDevices devices = openPlatform();
    Console console(ConsoleDevices{*devices.terminal, *devices.printer, *devices.tones, *devices.time,
                                   *devices.interrupts, devices.plainMode});
    LineInput input(console);
    const int status = runTarvelo(console, input, builtInStations());
    return closePlatform(devices, console.screen(), status);
}
