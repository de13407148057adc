// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids of cell centres a map is computed on. Every step divides 180
// degrees, and every centre is a multiple of 1/8 degree, so each is worked
// out exactly in eighths of a degree and is exact as a float.

#include <optional>
#include <span>
#include <vector>

#include "prediction/position.hpp"

namespace tarvelo {

// The steps a grid can have, in degrees, finest first.
inline constexpr float kMapGridSteps[] = {0.25f, 0.5f, 1.0f, 2.0f, 2.5f, 3.0f, 5.0f, 10.0f};

struct MapGrid {
    float stepDegrees;
    std::vector<float> latitudes;   // 90 - step / 2 down to -90 + step / 2, north first
    std::vector<float> longitudes;  // -180 + step / 2 up to 180 - step / 2, EAST positive, west first
};

// None for a step not in the list.
std::optional<MapGrid> mapGrid(float stepDegrees);

// The cell centres row by row, north first, each row west to east, as the
// model takes them (west positive).
std::vector<Position> gridPositions(const MapGrid& grid);

}  // namespace tarvelo
