// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/range_bearing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/fault.hpp"
#include "geometry/angle_constants.hpp"

namespace tarvelo {
namespace {

constexpr float kTxLatitude = 45.08f;
constexpr float kTxLongitude = 93.42f;

// The report prints range and bearing as floor(value + 0.5).
float printed(float value) { return std::floor(value + 0.5f); }

TEST(GeometryArcCosine, EndsAreExactAndInteriorCarriesTheOffset) {
    EXPECT_EQ(arcCosine(1.0f), 0.0f);
    EXPECT_EQ(arcCosine(-1.0f), kPi);
    EXPECT_EQ(arcCosine(0.0f), 1.5708f);

    // 1.5708 - pi/2: every interior result runs this far above the arccosine.
    const double offset = 1.5708f - std::acos(0.0);
    for (float x : {-0.999f, -0.5f, 0.25f, 0.5f, 0.9f, 0.999f}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(arcCosine(x), std::acos(static_cast<double>(x)) + offset, 1e-6);
    }
    // Next to the ends the result approaches the offset ends, not 0 and pi.
    EXPECT_GT(arcCosine(std::nextafter(1.0f, 0.0f)), 3e-4f);
}

TEST(GeometryArcCosine, ArgumentOutsideTheIntervalIsAnIllegalFunctionCall) {
    for (float x : {1.0000001f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(x);
        try {
            arcCosine(x);
            ADD_FAILURE() << "no fault raised";
        } catch (const FatalFault& fault) {
            EXPECT_EQ(fault.code(), ErrorCode::illegalFunctionCall);
            EXPECT_EQ(fault.where().unit, fault_unit::geometry);
        }
    }
}

struct WorkedPath {
    float rxLatitude;
    float rxLongitude;
    float range;           // printed value, or the centre of an "about" figure
    float rangeTolerance;  // 0 where the printed value is given exactly
    float bearing;         // printed value
};

TEST(RangeBearing, WorkedPathsFromTheDefaultTransmitter) {
    const WorkedPath paths[] = {
        {46.0f, 92.0f, 94.0f, 0.0f, 47.0f},        {44.0f, 94.5f, 92.0f, 0.0f, 216.0f},
        {55.0f, 93.42f, 685.0f, 0.0f, 0.0f},       {35.0f, 93.42f, 696.0f, 0.0f, 180.0f},
        {38.0f, 75.0f, 1070.0f, 5.0f, 111.0f},     {51.5f, -0.1f, 4020.0f, 5.0f, 47.0f},
        {22.0f, 158.0f, 3930.0f, 5.0f, 269.0f},    {36.0f, -140.0f, 5910.0f, 5.0f, 319.0f},
        {-38.0f, -145.0f, 9440.0f, 5.0f, 258.0f},
    };
    for (const WorkedPath& path : paths) {
        SCOPED_TRACE(testing::Message() << "receiver " << path.rxLatitude << ", " << path.rxLongitude);
        const RangeBearing result = computeRangeBearing(kTxLatitude, kTxLongitude, path.rxLatitude, path.rxLongitude);
        EXPECT_NEAR(printed(result.rangeMiles), path.range, path.rangeTolerance);
        EXPECT_EQ(printed(result.bearingDegrees), path.bearing);
    }
}

TEST(RangeBearing, MeridianPathsMissNorthAndSouthByTheArcCosineOffset) {
    // Same longitude: the offset keeps |z| just short of 1, so the bearing is
    // a few tenths of a degree off, and the west-side rule never applies.
    const RangeBearing north = computeRangeBearing(kTxLatitude, kTxLongitude, 55.0f, kTxLongitude);
    EXPECT_GT(north.bearingDegrees, 0.2f);
    EXPECT_LT(north.bearingDegrees, 0.5f);
    const RangeBearing south = computeRangeBearing(kTxLatitude, kTxLongitude, 35.0f, kTxLongitude);
    EXPECT_GT(south.bearingDegrees, 179.5f);
    EXPECT_LT(south.bearingDegrees, 179.8f);
}

TEST(RangeBearing, SpecialEndPoints) {
    // Antipodes: the clamp gives the full half circle.
    const RangeBearing antipode = computeRangeBearing(kTxLatitude, kTxLongitude, -kTxLatitude, kTxLongitude - 180.0f);
    EXPECT_NEAR(antipode.rangeMiles, 12427.38f, 0.02f);
    EXPECT_EQ(printed(antipode.rangeMiles), 12427.0f);

    // Coincident points: range 0 and, with no bearing defined, bearing 0.
    const RangeBearing same = computeRangeBearing(kTxLatitude, kTxLongitude, kTxLatitude, kTxLongitude);
    EXPECT_EQ(same.rangeMiles, 0.0f);
    EXPECT_EQ(same.bearingDegrees, 0.0f);

    // Receiver on a pole: within a fraction of a degree of north (printed 0,
    // or 360 from the west side) or of south.
    EXPECT_EQ(printed(computeRangeBearing(kTxLatitude, kTxLongitude, 90.0f, 93.0f).bearingDegrees), 0.0f);
    EXPECT_EQ(printed(computeRangeBearing(kTxLatitude, kTxLongitude, 90.0f, 94.0f).bearingDegrees), 360.0f);
    EXPECT_EQ(printed(computeRangeBearing(kTxLatitude, kTxLongitude, -90.0f, 0.0f).bearingDegrees), 180.0f);

    // A bearing angle of 0 on the west side becomes exactly 360 (a path over
    // the North Pole to just short of the antipode).
    EXPECT_EQ(computeRangeBearing(kTxLatitude, kTxLongitude, -44.5f, -86.6f).bearingDegrees, 360.0f);
}

TEST(RangeBearing, LongitudesBeyondHalfATurnAreUsedAsTheyAre) {
    const RangeBearing wrapped = computeRangeBearing(kTxLatitude, kTxLongitude, 38.0f, 190.0f);
    const RangeBearing plain = computeRangeBearing(kTxLatitude, kTxLongitude, 38.0f, -170.0f);
    EXPECT_NEAR(wrapped.rangeMiles, plain.rangeMiles, 0.01f);
    EXPECT_NEAR(wrapped.bearingDegrees, plain.bearingDegrees, 0.01f);
}

TEST(RangeBearing, UndeterminedBearingsAreDefinedValues) {
    // A transmitter on a pole, coincident points on a pole, and antipodes
    // through the poles: every result is finite and in range.
    const float ends[][4] = {
        {90.0f, 0.0f, 40.0f, 80.0f}, {-90.0f, 0.0f, 40.0f, 80.0f}, {90.0f, 10.0f, 90.0f, 10.0f},
        {90.0f, 0.0f, -90.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 180.0f},   {10.0f, 360.0f, 10.0f, -360.0f},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(testing::Message() << end[0] << "," << end[1] << " -> " << end[2] << "," << end[3]);
        const RangeBearing result = computeRangeBearing(end[0], end[1], end[2], end[3]);
        EXPECT_GE(result.rangeMiles, 0.0f);
        EXPECT_LE(result.rangeMiles, 12427.4f);
        EXPECT_GE(result.bearingDegrees, 0.0f);
        EXPECT_LE(result.bearingDegrees, 360.0f);
    }
}

TEST(LongPath, RangeIsTheRestOfTheTurn) {
    const RangeBearing shortPath = computeRangeBearing(kTxLatitude, kTxLongitude, 38.0f, 75.0f);
    const RangeBearing longWay = longPath(shortPath);
    EXPECT_EQ(longWay.rangeAngle, kTwoPi - shortPath.rangeAngle);
    EXPECT_NEAR(longWay.rangeMiles + shortPath.rangeMiles, 24854.76f, 0.01f);

    // Antipodes: both ways are the same half circle, to the last bit.
    const RangeBearing antipode = computeRangeBearing(kTxLatitude, kTxLongitude, -kTxLatitude, kTxLongitude - 180.0f);
    ASSERT_EQ(antipode.rangeAngle, kPi);
    EXPECT_EQ(longPath(antipode).rangeMiles, antipode.rangeMiles);
}

TEST(LongPath, BearingIsTurnedRoundBelow360) {
    struct Case {
        float shortBearing, longBearing;
    };
    const Case cases[] = {
        {0.0f, 180.0f},
        {47.25f, 227.25f},
        {180.0f, 0.0f},
        {227.25f, 47.25f},
        {360.0f, 180.0f},
        // The sum rounds up to 360 and so reads 0, never 360.
        {std::nextafter(180.0f, 0.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortBearing);
        EXPECT_EQ(longPath({1000.0f, c.shortBearing, 0.25f}).bearingDegrees, c.longBearing);
    }
}

}  // namespace
}  // namespace tarvelo
