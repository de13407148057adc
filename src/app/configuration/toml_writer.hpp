// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Configurations written as TOML: the one in force, and the starter file.

#include <string>

#include "app/configuration/config_lookup.hpp"

namespace tarvelo {

// The configuration as TOML that reads back to the same stations, headed by
// a comment that says where it came from.
std::string configurationText(const Configuration& configuration, const ConfigLookup& lookup);

// A file of the built-in values with comments on every key, for the user to edit.
std::string starterFile();

}  // namespace tarvelo
