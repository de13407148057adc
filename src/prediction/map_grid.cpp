// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/map_grid.hpp"

#include <algorithm>

namespace tarvelo {

namespace {

constexpr int kEighthsPerDegree = 8;

// Centres from `first` eighths of a degree onwards, `step` eighths apart, as
// degrees: dividing a small integer by 8 is exact.
std::vector<float> centres(int count, int first, int step) {
    std::vector<float> degrees;
    degrees.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        degrees.push_back(static_cast<float>(first + (index * step)) / static_cast<float>(kEighthsPerDegree));
    }
    return degrees;
}

}  // namespace

std::optional<MapGrid> mapGrid(float stepDegrees) {
    if (std::find(std::begin(kMapGridSteps), std::end(kMapGridSteps), stepDegrees) == std::end(kMapGridSteps)) {
        return std::nullopt;
    }
    const int step = static_cast<int>(stepDegrees * static_cast<float>(kEighthsPerDegree));
    constexpr int kQuarterTurn = 90 * kEighthsPerDegree;
    constexpr int kHalfTurn = 180 * kEighthsPerDegree;
    return MapGrid{stepDegrees, centres((2 * kQuarterTurn) / step, kQuarterTurn - (step / 2), -step),
                   centres((2 * kHalfTurn) / step, (step / 2) - kHalfTurn, step)};
}

std::vector<Position> gridPositions(const MapGrid& grid) {
    std::vector<Position> positions;
    positions.reserve(grid.latitudes.size() * grid.longitudes.size());
    for (const float latitude : grid.latitudes) {
        for (const float longitude : grid.longitudes) positions.push_back({latitude, -longitude});
    }
    return positions;
}

}  // namespace tarvelo
