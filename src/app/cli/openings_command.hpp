// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo openings`: when bands open to targets, over days or a month.

#include "app/cli/command.hpp"

namespace tarvelo {

Command addOpeningsCommand(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
