// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/great_circle.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo {
namespace {

// Sites as the program holds them: degrees, north and west positive.
struct Site {
    float latitude;
    float westLongitude;
};

GeoPoint geoPointOf(Site site) { return {site.latitude, eastLongitude(site.westLongitude)}; }

// The map's double-precision great circle must agree with the program's own
// range and bearing, conventions included, or rings and bearing lines would
// contradict the range_km and bearing_deg printed beside them. (Bearings close
// to due north or south are left out: there the program's arccosine offset
// turns them by a visible fraction of a degree.)
TEST(GreatCircle, AgreesWithTheProgramsRangeAndBearing) {
    const Site from{45.08f, 93.42f};
    const Site receivers[] = {{46.0f, 92.0f}, {35.0f, 90.0f}, {51.5f, -0.1f}, {-33.9f, -151.2f}, {35.7f, -139.7f},
                              {-34.6f, 58.4f}};
    for (const Site& to : receivers) {
        SCOPED_TRACE(testing::Message() << to.latitude << ", " << to.westLongitude);
        const RangeBearing program =
            computeRangeBearing(from.latitude, from.westLongitude, to.latitude, to.westLongitude);
        const double radians = angularDistance(geoPointOf(from), geoPointOf(to));
        EXPECT_NEAR(radians * kKilometresPerRadian, program.rangeMiles * kKilometresPerMile, 0.5);
        EXPECT_NEAR(initialBearingDegrees(geoPointOf(from), geoPointOf(to)), program.bearingDegrees, 0.01);
    }
}

TEST(GreatCircle, DestinationAlongTheBearingAndDistanceIsTheTarget) {
    const GeoPoint starts[] = {{45.08, -93.42}, {0.0, 0.0}, {-89.999, 10.0}, {60.0, 179.9}};
    const GeoPoint targets[] = {{51.5, 0.1}, {-33.9, 151.2}, {89.9, -45.0}, {0.0, -179.95}, {-10.0, 20.0}};
    for (const GeoPoint& start : starts) {
        for (const GeoPoint& target : targets) {
            SCOPED_TRACE(testing::Message() << start.latitude << "," << start.longitude << " -> " << target.latitude
                                            << "," << target.longitude);
            const GeoPoint reached =
                destinationPoint(start, initialBearingDegrees(start, target), angularDistance(start, target));
            EXPECT_NEAR(reached.latitude, target.latitude, 1e-9);
            EXPECT_NEAR(wrappedLongitude(reached.longitude - target.longitude), 0.0, 1e-9);
        }
    }
}

TEST(GreatCircle, WrappedLongitudeIsHalfOpen) {
    EXPECT_EQ(wrappedLongitude(180.0), -180.0);
    EXPECT_EQ(wrappedLongitude(-180.0), -180.0);
    EXPECT_EQ(wrappedLongitude(540.0), -180.0);
    EXPECT_EQ(wrappedLongitude(-190.0), 170.0);
    EXPECT_EQ(wrappedLongitude(179.5), 179.5);
    // Just below 180: the difference from a wrap is exact, not rounded onto an end.
    EXPECT_EQ(wrappedLongitude(std::nextafter(180.0, 0.0)), std::nextafter(180.0, 0.0));
    EXPECT_EQ(wrappedLongitude(std::nextafter(-180.0, -181.0)), std::nextafter(-180.0, -181.0) + 360.0);
}

}  // namespace
}  // namespace tarvelo
