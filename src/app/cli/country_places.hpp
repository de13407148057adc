// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The country file of dx:PREFIX places: --cty FILE, the configuration's
// [places] cty, or the first of the places where programs that use such a
// file keep it. It is read once, when a place first needs it.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/command.hpp"

namespace tarvelo {

// Where the file is looked for without --cty or [places] cty, in order.
std::vector<std::string> usualCountryFiles(const ConfigEnvironment& environment);

// Notes go to err.
std::shared_ptr<const CountryPlaces> countryPlaces(const CommandContext& context, std::ostream& err);

}  // namespace tarvelo
