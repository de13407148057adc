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
        for (const LandPoint& point : ring) {
            ASSERT_LE(std::abs(point.longitude), 180.0);
            ASSERT_LE(std::abs(point.latitude), 90.0);
        }
    }
}

}  // namespace
}  // namespace tarvelo
