#pragma once
// `tarvelo config show`: the configuration in force as TOML, and
// `tarvelo config init [FILE]`: a starter file to edit.

#include "app/command_line.hpp"

namespace tarvelo {

Command addConfigCommand(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
