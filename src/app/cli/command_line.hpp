// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: help and version, and the commands that answer one
// question each without the dialogue (`tarvelo path ...`), and --config,
// which the interactive program and every command read. With no arguments
// and no configuration file the interactive program runs unchanged.

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/command.hpp"

namespace tarvelo {

struct CommandLineResult {
    // Set when the program must stop at once: help, version, a command, a
    // bad argument or configuration file.
    std::optional<int> exitStatus;
    // Otherwise the interactive program runs from these.
    Stations stations;
};

// The program's commands as the command line makes them, for what answers
// their typed requests without one: the page, in its tests and benchmarks.
class ProgramCommands {
public:
    explicit ProgramCommands(const CommandContext& context = {});
    ~ProgramCommands();
    ProgramCommands(const ProgramCommands&) = delete;
    ProgramCommands& operator=(const ProgramCommands&) = delete;
    const std::vector<Command>& commands() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

CommandLineResult handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                    const CommandContext& context = {});

}  // namespace tarvelo
