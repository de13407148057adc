// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo config show`: the configuration in force as TOML, and
// `tarvelo config init [FILE]`: a starter file to edit.

#include "app/cli/command.hpp"

namespace tarvelo {

Command addConfigCommand(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
