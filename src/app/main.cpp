// SPDX-License-Identifier: GPL-3.0-or-later
// TARVELO: hour-by-hour maximum usable frequency of an HF radio path.

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

#include "app/cli/command_line.hpp"
#include "app/interactive/program_driver.hpp"
#include "console/console.hpp"
#include "console/line_input.hpp"
#include "platform/platform.hpp"

namespace {

// An empty variable counts as unset, as the shell's ${NAME:-default} has it.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

int standardErrorColumns() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

// The process's variables are read here only; every command takes them from
// its context, so that a test can set them.
tarvelo::CommandContext processContext() {
    tarvelo::CommandContext context;
    context.environment = {variable("TARVELO_CONFIG"), variable("XDG_CONFIG_HOME"), variable("HOME"),
                           variable("XDG_DATA_HOME")};
    context.printerVariable = variable("TARVELO_PRINTER");
    context.progressTerminal = {isatty(STDERR_FILENO) == 1, variable("TERM").value_or(""), standardErrorColumns};
    return context;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvelo;
    const CommandContext context = processContext();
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
