// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/map_projection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvelo {
namespace {

constexpr double kRoundTripDegrees = 1e-9;

GeoPoint antipodeOf(GeoPoint point) { return {-point.latitude, wrappedLongitude(point.longitude + 180.0)}; }

// Every 15 degrees of latitude and longitude, poles included, and the points
// where the azimuthal map is hardest to invert: the centre, its antipode, and
// points a millionth of a degree from either.
std::vector<GeoPoint> testPointsAround(GeoPoint centre) {
    std::vector<GeoPoint> points;
    for (double latitude = -90.0; latitude <= 90.0; latitude += 15.0) {
        for (double longitude = -180.0; longitude < 180.0; longitude += 15.0) {
            points.push_back({latitude, longitude});
        }
    }
    for (const GeoPoint special : {centre, antipodeOf(centre)}) {
        points.push_back(special);
        points.push_back({special.latitude + (special.latitude > 0.0 ? -1e-6 : 1e-6), special.longitude});
        points.push_back({special.latitude, special.longitude + 1e-6});
    }
    return points;
}

// At a pole every longitude names the same point, so only the latitude can be
// compared there.
void expectSamePoint(GeoPoint actual, GeoPoint expected) {
    EXPECT_NEAR(actual.latitude, expected.latitude, kRoundTripDegrees);
    if (std::abs(expected.latitude) != 90.0) {
        EXPECT_NEAR(wrappedLongitude(actual.longitude - expected.longitude), 0.0, kRoundTripDegrees);
    }
}

// The program's default station, the origin, both poles and a southern and
// eastern site near the antimeridian.
const GeoPoint kCentres[] = {{45.08, -93.42}, {0.0, 0.0}, {90.0, 0.0}, {-90.0, 45.0}, {-33.9, 151.2}, {64.8, 179.9}};

TEST(AzimuthalEquidistant, ForwardThenInverseReturnsThePoint) {
    for (const GeoPoint centre : kCentres) {
        for (const GeoPoint point : testPointsAround(centre)) {
            SCOPED_TRACE(testing::Message() << "centre " << centre.latitude << "," << centre.longitude << " point "
                                            << point.latitude << "," << point.longitude);
            const std::optional<GeoPoint> back =
                azimuthalEquidistantInverse(centre, azimuthalEquidistantForward(centre, point));
            ASSERT_TRUE(back);
            expectSamePoint(*back, point);
        }
    }
}

TEST(AzimuthalEquidistant, RadiusIsRangeAndTheAntipodeIsTheRim) {
    for (const GeoPoint centre : kCentres) {
        SCOPED_TRACE(testing::Message() << centre.latitude << "," << centre.longitude);
        const MapPoint middle = azimuthalEquidistantForward(centre, centre);
        EXPECT_NEAR(std::hypot(middle.x, middle.y), 0.0, 1e-12);

        const MapPoint rim = azimuthalEquidistantForward(centre, antipodeOf(centre));
        EXPECT_NEAR(std::hypot(rim.x, rim.y), 1.0, 1e-12);
        // Any point of the rim is the antipode.
        expectSamePoint(*azimuthalEquidistantInverse(centre, {0.6, -0.8}), antipodeOf(centre));

        // 5,000 km due east lies on the right of the centre at the radius of the
        // 5,000 km ring.
        const GeoPoint east = destinationPoint(centre, 90.0, 5000.0 / kKilometresPerRadian);
        const MapPoint onRing = azimuthalEquidistantForward(centre, east);
        EXPECT_NEAR(onRing.x, 5000.0 / (kKilometresPerRadian * std::numbers::pi), 1e-12);
        EXPECT_NEAR(onRing.y, 0.0, 1e-12);
    }
}

TEST(AzimuthalEquidistant, TheRingAt5000KilometresIsWhereThePrintedRangeIs5000) {
    const GeoPoint centre{45.08, -93.42};
    for (const double bearing : {0.0, 90.0, 200.0}) {
        SCOPED_TRACE(bearing);
        const GeoPoint onRing = destinationPoint(centre, bearing, 5000.0 / kKilometresPerRadian);
        // Changing the sign convention is its own inverse: east to west as well.
        const float centreWest = eastLongitude(static_cast<float>(centre.longitude));
        const float ringWest = eastLongitude(static_cast<float>(onRing.longitude));
        const RangeBearing program = computeRangeBearing(static_cast<float>(centre.latitude), centreWest,
                                                         static_cast<float>(onRing.latitude), ringWest);
        EXPECT_NEAR(program.rangeMiles * kKilometresPerMile, 5000.0, 0.5);
    }
}

TEST(AzimuthalEquidistant, NorthIsUpAndEastIsRight) {
    const GeoPoint centre{45.08, -93.42};
    const MapPoint north = azimuthalEquidistantForward(centre, {60.0, -93.42});
    EXPECT_NEAR(north.x, 0.0, 1e-12);
    EXPECT_GT(north.y, 0.0);
    EXPECT_GT(azimuthalEquidistantForward(centre, {45.0, -80.0}).x, 0.0);
}

TEST(AzimuthalEquidistant, NothingLiesOutsideTheDisc) {
    const GeoPoint centre{45.08, -93.42};
    EXPECT_FALSE(azimuthalEquidistantInverse(centre, {0.8, 0.61}));
    EXPECT_FALSE(azimuthalEquidistantInverse(centre, {-1.0, -1.0}));
    EXPECT_TRUE(azimuthalEquidistantInverse(centre, {0.0, -1.0}));
}

TEST(Equirectangular, ForwardThenInverseReturnsThePoint) {
    for (const GeoPoint point : testPointsAround({0.0, 0.0})) {
        SCOPED_TRACE(testing::Message() << point.latitude << "," << point.longitude);
        const std::optional<GeoPoint> back = equirectangularInverse(equirectangularForward(point));
        ASSERT_TRUE(back);
        expectSamePoint(*back, point);
    }
}

TEST(Equirectangular, CornersAndTheOutside) {
    const MapPoint northWest = equirectangularForward({90.0, -180.0});
    EXPECT_EQ(northWest.x, -1.0);
    EXPECT_EQ(northWest.y, 1.0);
    const MapPoint southEast = equirectangularForward({-90.0, 179.5});
    EXPECT_NEAR(southEast.x, 179.5 / 180.0, 1e-15);
    EXPECT_EQ(southEast.y, -1.0);
    // 180 E is the antimeridian's western face.
    EXPECT_EQ(equirectangularForward({0.0, 180.0}).x, -1.0);
    EXPECT_FALSE(equirectangularInverse({1.01, 0.0}));
    EXPECT_FALSE(equirectangularInverse({0.0, -1.01}));
}

}  // namespace
}  // namespace tarvelo
