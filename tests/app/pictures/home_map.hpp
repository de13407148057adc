// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map picture the tests draw: from the home station on the longest day,
// with one marked place out at sea.

#include <utility>
#include <vector>

#include "app/pictures/map_picture.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// Open sea, away from every coast, ring and bearing line of the map.
inline const Site kMidPacific{"Mid-Pacific", 30.0f, 150.0f};

inline MapPicture homeMap(std::vector<int> hours, int threads = 1) {
    MapPicture map;
    map.from = homeSite(builtInStations().home);
    map.date = {6, 21};
    map.year = 2026;
    map.solar = {100.0f, std::nullopt};
    map.hourLabels = std::move(hours);
    map.marks = {kMidPacific};
    map.threads = threads;
    return map;
}

}  // namespace tarvelo
