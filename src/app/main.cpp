// TARVELO: hour-by-hour maximum usable frequency of an HF radio path.

#include <iostream>

#include "app/cli/command_line.hpp"
#include "app/interactive/program_driver.hpp"
#include "console/console.hpp"
#include "console/line_input.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
    using namespace tarvelo;
    CommandContext context;
    context.environment = ConfigEnvironment::fromProcess();
    // A bad argument or configuration file ends the program before the
    // terminal is touched.
    const CommandLineResult commandLine = handleCommandLine(argc, argv, std::cout, std::cerr, context);
    if (commandLine.exitStatus) return *commandLine.exitStatus;

    PlatformDevices devices = openPlatform();
    Console console(ConsoleDevices{*devices.terminal, *devices.printer, *devices.tones, *devices.time,
                                   *devices.interrupts, devices.plainMode});
    LineInput input(console);
    const int status = runTarvelo(console, input, commandLine.stations);
    return closePlatform(devices, console.screen(), status);
}
