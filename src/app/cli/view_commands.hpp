// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planning views beside `path`: `tarvelo bands`, `sheet`, `month` and
// `year`, on the same locations, options and formats.

#include <vector>

#include "app/cli/command.hpp"

namespace tarvelo {

std::vector<Command> addViewCommands(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
