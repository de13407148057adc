// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo path [FROM] TO`: one path's prediction for one day, as the
// report's text, CSV or JSON.

#include "app/cli/command.hpp"

namespace tarvelo {

Command addPathCommand(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
