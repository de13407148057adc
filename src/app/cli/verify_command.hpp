// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tarvelo verify FILE...`: the model's MUF against ionosonde soundings, with
// the sunspot number fitted to them, as text, CSV or JSON.

#include "app/cli/command.hpp"

namespace tarvelo {

Command addVerifyCommand(CLI::App& program, const CommandContext& context);

}  // namespace tarvelo
