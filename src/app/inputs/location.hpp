// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places a command line can name: a Maidenhead grid locator, a latitude
// and longitude with hemisphere letters, a preset destination by its number,
// or the home station.

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/case_record.hpp"
#include "app/inputs/country_file.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

enum class LocationKind { point, preset, home, country };

struct Location {
    LocationKind kind = LocationKind::point;
    int preset = 0;  // 1 to the number of presets, for a preset
    // Coordinates in the program's own convention (degrees, north and west
    // positive). The label is what the outputs call the place: the preset's
    // or the home station's name, or for a point the text that gives it
    // (FN31pr, 41.5N,73W).
    Site site;
};

// Where dx:PREFIX places are looked up: a country file, read when a place
// first needs it, and where its notes go.
class CountryPlaces {
public:
    virtual ~CountryPlaces() = default;
    // The file; raises a UsageError naming where it was looked for when
    // there is none, or for a file that is no country file.
    virtual const CountryFile& countries() const = 0;
    // The file when one is there to be read, for a note; nothing otherwise.
    virtual const CountryFile* countriesIfThere() const = 0;
    // A line for standard error that changes nothing of the answer.
    virtual void note(const std::string& line) const = 0;
};

// Reads one location argument. The stations give the home station and the
// destinations that a preset number names: the built-in ones, or those of a
// configuration. `name` is how the argument is called in messages (FROM, TO);
// a text that is no location raises a UsageError naming it, the text and the
// accepted forms.
//
// With a country file, "dx:JA", "dx:VK6" or a whole call "dx:JA1ABC" is the
// place of its entity (or of the prefix's own position), labelled with the
// entity's name; and a two-letter grid field that is also a prefix the file
// knows stays a field, with a note that says how to write the country.
Location parseLocation(std::string_view name, std::string_view text, const Stations& stations,
                       const CountryPlaces* countries = nullptr);

// The six-character Maidenhead locator (FN31pr) of the square that holds the
// point, in the program's convention (north and west positive).
std::string gridLocator(float latitude, float longitude);

}  // namespace tarvelo
