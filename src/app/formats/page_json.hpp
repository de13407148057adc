// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web page's own answers, beside the commands' JSON: the stations it
// offers, the solar activity it starts from, and a refused request's message.

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/stations.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// {"error": MESSAGE}
std::string errorJson(std::string_view message);

// The home station and the destinations in menu order, each with its
// coordinates (north and east positive) and grid locator.
std::string stationsJson(const Stations& stations);

// The solar activity a command takes today when none is given, as the
// commands' JSON gives it, or null when there is none and one must be.
std::string solarDefaultJson(const std::optional<SolarActivity>& solar);

// A point of the Earth (north and east positive) with its grid locator.
std::string pointJson(double latitude, double eastLongitude);

}  // namespace tarvelo
