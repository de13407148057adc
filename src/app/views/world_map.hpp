// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the map view shows: the MUF from its transmitter at every point of a
// grid of cell centres, at each UTC hour asked for, as `path FROM POINT`
// shows it on that hour's row.

#include <optional>
#include <string>
#include <vector>

#include "app/views/amateur_bands.hpp"
#include "dialogue/case_record.hpp"
#include "prediction/map_grid.hpp"
#include "prediction/point_map.hpp"

namespace tarvelo {

// The cells of the map as text: 5 degrees, 72 across and 36 down.
inline constexpr float kTextMapStepDegrees = 5.0f;

struct WorldMapCase {
    PathDate date;
    int sunYear;             // the year that places the sun over the map
    std::vector<int> hours;  // UTC hour labels, in order
    std::optional<AmateurBand> band;
    float stepDegrees;  // the grid's, one of kMapGridSteps
    int threads;
    PathWay way = PathWay::shortPath;
    ProgressCount* progress = nullptr;  // counts each cell once for every hour, computed and then written
    std::vector<float> isolineLevels{};  // the GeoJSON's lines, in MHz, rising
};

struct WorldMap {
    WorldMapCase request;
    SolarActivity solar;
    MapGrid grid;
    PointMap values;  // at gridPositions(grid), hour by hour of the request
};

WorldMap computeWorldMap(const Site& transmitter, const SolarActivity& solar, const WorldMapCase& request);

// "87.5N", "2.5S" or "0".
std::string latitudeText(float latitude);

}  // namespace tarvelo
