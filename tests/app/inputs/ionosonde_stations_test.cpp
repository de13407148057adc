// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/ionosonde_stations.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/formats/sounding_file.hpp"

namespace tarvelo {
namespace {

TEST(IonosondeStations, TheTableHoldsEachCodeOnceInOrderWithAPositionOnTheEarth) {
    const std::vector<IonosondeStation>& stations = ionosondeStations();
    ASSERT_GE(stations.size(), 10u);
    for (std::size_t index = 0; index < stations.size(); ++index) {
        const IonosondeStation& station = stations[index];
        EXPECT_TRUE(isStationCode(station.code)) << station.code;
        EXPECT_FALSE(station.name.empty()) << station.code;
        EXPECT_TRUE(std::fabs(station.north) <= 90.0f && std::fabs(station.east) <= 180.0f) << station.code;
        if (index > 0) {
            EXPECT_LT(stations[index - 1].code, station.code);
        }
    }
    ASSERT_NE(findIonosondeStation("jr055"), nullptr);
    EXPECT_EQ(findIonosondeStation("jr055")->name, "Juliusruh");
    EXPECT_EQ(findIonosondeStation("XX000"), nullptr);
}

}  // namespace
}  // namespace tarvelo
