// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/land_outline.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

TEST(LandOutline, HoldsEveryRingOfTheOutlineClosed) {
    // 125 polygons, one of which (Eurasia) has a hole: the Caspian Sea.
    ASSERT_EQ(landRings().size(), 126u);
    for (LandRing ring : landRings()) {
        ASSERT_GE(ring.size(), 4u);
        EXPECT_EQ(ring.front().longitude, ring.back().longitude);
        EXPECT_EQ(ring.front().latitude, ring.back().latitude);
        for (const GeoPoint& point : ring) {
            ASSERT_LE(std::abs(point.longitude), 180.0);
            ASSERT_LE(std::abs(point.latitude), 90.0);
        }
    }
}

TEST(LandOutline, TellsLandFromSea) {
    struct Case {
        const char* place;
        double latitude;
        double longitude;  // east positive
        bool onLand;
    };
    const Case cases[] = {
        {"Sahara", 23.0, 13.0, true},
        {"mid-Pacific", 0.0, -150.0, false},
        {"Sahara, longitude a turn further east", 23.0, 373.0, true},
        {"Caspian Sea, a hole in Eurasia", 42.0, 50.5, false},
        {"Chukotka, west of the 180th meridian", 67.0, -175.0, true},
        {"Bering Sea", 58.0, -178.0, false},
        {"inland Antarctica", -80.0, 0.0, true},
        {"Antarctica at the 180th meridian", -86.0, 180.0, true},
        {"Antarctica at the 180th meridian, from the west", -86.0, -180.0, true},
        {"South Pole", -90.0, 0.0, true},
        {"Southern Ocean", -60.0, 0.0, false},
        {"North Pole", 90.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(isOnLand(c.latitude, c.longitude), c.onLand);
    }
}

}  // namespace
}  // namespace tarvelo
