// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places a command line can name: a Maidenhead grid locator, a latitude
// and longitude with hemisphere letters, a preset destination by its number,
// or the home station.

#include <string>
#include <string_view>

#include "dialogue/case_record.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

enum class LocationKind { point, preset, home };

struct Location {
    LocationKind kind = LocationKind::point;
    int preset = 0;  // 1 to the number of presets, for a preset
    // Coordinates in the program's own convention (degrees, north and west
    // positive). The label is what the outputs call the place: the preset's
    // or the home station's name, or for a point the text that gives it
    // (FN31pr, 41.5N,73W).
    Site site;
};

// Reads one location argument. The stations give the home station and the
// destinations that a preset number names: the built-in ones, or those of a
// configuration. `name` is how the argument is called in messages (FROM, TO);
// a text that is no location raises a UsageError naming it, the text and the
// accepted forms.
Location parseLocation(std::string_view name, std::string_view text, const Stations& stations);

// The six-character Maidenhead locator (FN31pr) of the square that holds the
// point, in the program's convention (north and west positive).
std::string gridLocator(float latitude, float longitude);

}  // namespace tarvelo
