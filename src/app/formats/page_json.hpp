// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web page's own answers, beside the commands' JSON: the stations it
// offers and a refused request's message.

#include <string>
#include <string_view>

#include "dialogue/stations.hpp"

namespace tarvelo {

// {"error": MESSAGE}
std::string errorJson(std::string_view message);

// The home station and the destinations in menu order, each with its
// coordinates (north and east positive) and grid locator.
std::string stationsJson(const Stations& stations);

// A point of the Earth (north and east positive) with its grid locator.
std::string pointJson(double latitude, double eastLongitude);

}  // namespace tarvelo
