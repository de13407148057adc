// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/map_grid.hpp"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

// Every centre is the exact multiple of the step the formula gives, for every
// step, and the grid covers the Earth edge to edge.
TEST(MapGrid, CentresAreExactForEveryStep) {
    for (const float step : kMapGridSteps) {
        SCOPED_TRACE(step);
        const std::optional<MapGrid> grid = mapGrid(step);
        ASSERT_TRUE(grid.has_value());
        const double s = step;
        ASSERT_EQ(grid->latitudes.size(), static_cast<std::size_t>(180.0 / s));
        ASSERT_EQ(grid->longitudes.size(), static_cast<std::size_t>(360.0 / s));
        for (std::size_t row = 0; row < grid->latitudes.size(); ++row)
            EXPECT_EQ(grid->latitudes[row], 90.0 - (s / 2) - (static_cast<double>(row) * s));
        for (std::size_t column = 0; column < grid->longitudes.size(); ++column)
            EXPECT_EQ(grid->longitudes[column], -180.0 + (s / 2) + (static_cast<double>(column) * s));
        EXPECT_EQ(grid->latitudes.back(), -90.0 + (s / 2));
        EXPECT_EQ(grid->longitudes.back(), 180.0 - (s / 2));
    }
}

TEST(MapGrid, RefusesOtherSteps) {
    for (const float step : {0.0f, -2.0f, 1.5f, 4.0f, 0.125f, 15.0f, 2.0001f}) EXPECT_FALSE(mapGrid(step)) << step;
}

// North first, each row west to east, and west positive for the model.
TEST(MapGrid, PositionsRunRowByRowFromTheNorthWest) {
    const std::vector<Position> positions = gridPositions(*mapGrid(10.0f));
    ASSERT_EQ(positions.size(), 18u * 36u);
    EXPECT_EQ(positions[0].latitude, 85.0f);
    EXPECT_EQ(positions[0].longitude, 175.0f);
    EXPECT_EQ(positions[1].longitude, 165.0f);
    EXPECT_EQ(positions[36].latitude, 75.0f);
    EXPECT_EQ(positions.back().latitude, -85.0f);
    EXPECT_EQ(positions.back().longitude, -175.0f);
}

}  // namespace
}  // namespace tarvelo
