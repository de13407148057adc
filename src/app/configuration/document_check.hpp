// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a configuration file may hold: a [home] table and up to fifteen
// [[destination]] tables, each text printable ASCII and short enough for
// every place the screen shows it, and a [solar] table of the published
// solar cycle tables that commands take when given no solar activity. A file is applied whole or not at all:
// every fault raises a UsageError whose message names the file, the line
// and the key, and says what is allowed.

#include <string>
#include <string_view>

#include "app/configuration/config_lookup.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// The configuration of a file's text; file names it in messages.
Configuration parseConfigurationFile(std::string_view text, const std::string& file);

// Its stations alone.
Stations parseConfiguration(std::string_view text, const std::string& file);

}  // namespace tarvelo
