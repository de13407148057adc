// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/world_map.hpp"

#include <cmath>

#include "app/inputs/number_text.hpp"

namespace tarvelo {

WorldMap computeWorldMap(const Site& transmitter, const SolarActivity& solar, const WorldMapCase& request) {
    MapGrid grid = *mapGrid(request.stepDegrees);
    const PointMapWork work{
        {transmitter.latitude, transmitter.longitude}, request.date, solar, request.hours, gridPositions(grid),
        request.way, request.progress};
    PointMap values = computePointMap(work, request.threads);
    return WorldMap{request, solar, std::move(grid), std::move(values)};
}

std::string latitudeText(float latitude) {
    if (latitude == 0.0f) return "0";
    return shortestDecimal(std::fabs(latitude)) + (latitude < 0.0f ? "S" : "N");
}

}  // namespace tarvelo
