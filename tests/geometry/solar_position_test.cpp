// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/solar_position.hpp"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

struct PublishedSubsolarPoint {
    const char* source;
    UtcInstant instant;
    double latitude;
    double longitude;  // east positive
};

// The subsolar longitude is where apparent noon falls: (720 - UTC minutes -
// equation of time in minutes) / 4 degrees east. Each row says where its
// declination and equation of time come from; the "USNO approximation" is the
// Naval Observatory's short series for the sun's coordinates (good to about 1
// arcminute), a simpler and independent calculation.
TEST(SolarPosition, SubsolarPointsAgreeWithPublishedValuesToATenthOfADegree) {
    const PublishedSubsolarPoint points[] = {
        // Meeus, Astronomical Algorithms, worked examples for 1992 October 13.0:
        // declination -7 deg 47' 06", equation of time +13 min 42.6 s.
        {"1992-10-13 worked example", {1992, 10, 13, 0, 0}, -7.78507, (720.0 - 0.0 - 13.71) / 4.0},
        // Seasons of 2024 (almanac instants, UTC): declination 0 at the equinoxes,
        // the obliquity 23.436 at the solstices; equations of time from the USNO
        // approximation: -7.43, -1.79, +7.48 and +1.75 minutes.
        {"March equinox 2024", {2024, 3, 20, 3, 6}, 0.0, (720.0 - 186.0 + 7.43) / 4.0},
        {"June solstice 2024", {2024, 6, 20, 20, 51}, 23.436, (720.0 - 1251.0 + 1.79) / 4.0},
        {"September equinox 2024", {2024, 9, 22, 12, 44}, 0.0, (720.0 - 764.0 - 7.48) / 4.0},
        {"December solstice 2024", {2024, 12, 21, 9, 20}, -23.436, (720.0 - 560.0 - 1.75) / 4.0},
        // The equation of time's yearly extremes, at noon UTC: -14 min 13 s on
        // February 11 and +16 min 26 s on November 3; declinations from the USNO
        // approximation.
        {"February extreme 2024", {2024, 2, 11, 12, 0}, -14.094, 14.22 / 4.0},
        {"November extreme 2024", {2024, 11, 3, 12, 0}, -15.299, -16.43 / 4.0},
    };
    for (const PublishedSubsolarPoint& published : points) {
        SCOPED_TRACE(published.source);
        const GeoPoint subsolar = subsolarPoint(published.instant);
        EXPECT_NEAR(subsolar.latitude, published.latitude, 0.1);
        EXPECT_NEAR(subsolar.longitude, published.longitude, 0.1);
    }
}

TEST(SolarPosition, EquationOfTimeAtItsPublishedExtremes) {
    EXPECT_NEAR(solarPositionAt({2024, 2, 11, 12, 0}).equationOfTimeMinutes, -(14.0 + 13.0 / 60.0), 0.1);
    EXPECT_NEAR(solarPositionAt({2024, 11, 3, 12, 0}).equationOfTimeMinutes, 16.0 + 26.0 / 60.0, 0.1);
}

TEST(SolarPosition, ElevationIsNinetyLessTheAngleFromTheSubsolarPoint) {
    const UtcInstant juneSolstice{2024, 6, 20, 20, 51};
    const GeoPoint subsolar = subsolarPoint(juneSolstice);
    EXPECT_NEAR(sunElevationDegrees(juneSolstice, subsolar), 90.0, 1e-9);
    EXPECT_NEAR(sunElevationDegrees(juneSolstice, {-subsolar.latitude, subsolar.longitude + 180.0}), -90.0, 1e-9);
    // Midsummer at the poles: the sun circles at the height of its declination.
    EXPECT_NEAR(sunElevationDegrees(juneSolstice, {90.0, 0.0}), subsolar.latitude, 1e-9);
    EXPECT_NEAR(sunElevationDegrees(juneSolstice, {-90.0, 0.0}), -subsolar.latitude, 1e-9);
    // On the subsolar meridian's far side at the equator it is local midnight.
    EXPECT_NEAR(sunElevationDegrees(juneSolstice, {0.0, subsolar.longitude - 180.0}), subsolar.latitude - 90.0, 1e-9);
}

TEST(SolarPosition, DaylightChangesAtTheHorizonAndSixDegreesBelowIt) {
    const struct {
        double elevation;
        Daylight daylight;
    } cases[] = {
        {45.0, Daylight::day},          {0.01, Daylight::day},           {0.0, Daylight::civilTwilight},
        {-6.0, Daylight::civilTwilight}, {-6.01, Daylight::night},        {-90.0, Daylight::night},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elevation);
        EXPECT_EQ(daylightFor(c.elevation), c.daylight);
    }
}

}  // namespace
}  // namespace tarvelo
