#pragma once
// What a configuration file may hold: a [home] table and up to fifteen
// [[destination]] tables, each text printable ASCII and short enough for
// every place the screen shows it. A file is applied whole or not at all:
// every fault raises a UsageError whose message names the file, the line
// and the key, and says what is allowed.

#include <string>
#include <string_view>

#include "dialogue/stations.hpp"

namespace tarvelo {

// The stations of a configuration file's text; file names it in messages.
Stations parseConfiguration(std::string_view text, const std::string& file);

}  // namespace tarvelo
