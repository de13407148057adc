// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/path_muf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/angle_constants.hpp"
#include "model/control_point_muf.hpp"

namespace tarvelo {
namespace {

PathMufInputs workedCase() {
    return {degreesToRadians(45.08f), degreesToRadians(93.42f), degreesToRadians(38.0f), degreesToRadians(75.0f),
            6.0f, 21.0f, 100.0f};
}

TEST(PathMufWorkedCase, IntermediatesAtTheSingleControlPoint) {
    const PathMufInputs inputs = workedCase();
    const ModelPath path = computeModelPath(inputs);
    EXPECT_NEAR(path.pathAngle, 0.27f, 0.005f);
    EXPECT_EQ(path.hopFactor, 1.0f);
    EXPECT_EQ(path.hopWeight, 1.0f);

    const ControlPointFractions fractions = controlPointFractions(path);
    ASSERT_EQ(fractions.count, 1);
    const ControlPoint point = locateControlPoint(inputs, path, fractions.fractions[0]);
    EXPECT_NEAR(radiansToDegrees(point.latitude), 41.9f, 0.05f);
    EXPECT_NEAR(radiansToDegrees(point.longitude), 83.7f, 0.05f);

    const ControlPointTrace trace = traceControlPoint(inputs, path, point, 0.0f);
    EXPECT_NEAR(trace.yearAngle, 3.15f, 0.005f);
    EXPECT_NEAR(trace.negDeclination, -0.409f, 0.0005f);
    EXPECT_NEAR(trace.localNoon, 17.6f, 0.05f);
    EXPECT_NEAR(trace.dayLength, 18.7f, 0.05f);
    EXPECT_NEAR(trace.sunrise, 8.23f, 0.005f);
    EXPECT_NEAR(trace.sunset, 2.93f, 0.005f);
    EXPECT_NEAR(trace.timeConstant, 5.84f, 0.005f);
    EXPECT_NEAR(trace.obliquityFactor, 2.23f, 0.005f);
}

TEST(PathMufWorkedCase, DayAndNightHours) {
    // Hour 0 is day across midnight (sunset < sunrise), 3 is night, 9 is
    // day with the ionization still on its night floor. The hourly MUFs
    // themselves are in the reference table.
    struct Row {
        float hour;
        bool day;
    };
    const Row rows[] = {{0.0f, true}, {3.0f, false}, {9.0f, true}, {12.0f, true}, {22.0f, true}};
    const PathMufInputs inputs = workedCase();
    const ModelPath path = computeModelPath(inputs);
    const ControlPoint point = locateControlPoint(inputs, path, 0.5f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hour);
        EXPECT_EQ(traceControlPoint(inputs, path, point, row.hour).daytime, row.day);
    }
    const ControlPointTrace atNine = traceControlPoint(inputs, path, point, 9.0f);
    EXPECT_EQ(atNine.ionization, atNine.nightFloor);
}

TEST(PathMufControlPoints, FractionsByPathAngle) {
    struct Row {
        float pathAngle;
        std::vector<float> fractions;
    };
    const Row rows[] = {
        {0.5f, {0.5f}},
        {1.0f / 1.59f, {0.5f}},  // exactly one hop: still P = 1
        {1.0f, {0.5f / 1.59f, 0.9999f - (0.5f / 1.59f)}},
        {2.0f, {0.5f / 3.18f, 0.9999f - (0.5f / 3.18f)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pathAngle);
        const ModelPath path = modelPathForAngle(row.pathAngle);
        EXPECT_EQ(path.hopWeight, row.fractions.size() == 1 ? 1.0f : 0.5f);
        const ControlPointFractions fractions = controlPointFractions(path);
        ASSERT_EQ(fractions.count, static_cast<int>(row.fractions.size()));
        for (int index = 0; index < fractions.count; ++index) {
            EXPECT_NEAR(fractions.fractions[index], row.fractions[index], 1e-6f);
        }
    }
    // Two-hop paths: the first point half a hop of arc from the receiver.
    const ModelPath twoRadians = modelPathForAngle(2.0f);
    EXPECT_NEAR(twoRadians.pathAngle * controlPointFractions(twoRadians).fractions[0], 0.5f / 1.59f, 1e-6f);
}

TEST(PathMufControlPoints, HopBandJustAboveOneHopGetsTheTwoPointRule) {
    // Every float hop factor from 1 up past the band: the counted loop
    // taken literally would give 0, 3 to 841 or endlessly many points here.
    const float bandEdge = (0.9999f * 2.0f) - 1.0f;
    int bandFactors = 0;
    bool stepWasZero = false;
    for (float hopFactor = 1.0f; hopFactor <= 1.0003f; hopFactor = std::nextafter(hopFactor, 2.0f)) {
        const ControlPointFractions fractions = controlPointFractions({hopFactor / 1.59f, hopFactor, 0.5f});
        const bool inBand = hopFactor > 1.0f && !((1.0f / hopFactor) < bandEdge);
        bandFactors += inBand ? 1 : 0;
        stepWasZero = stepWasZero || (0.9999f - (1.0f / hopFactor)) == 0.0f;
        ASSERT_EQ(fractions.count, hopFactor == 1.0f ? 1 : 2) << "hop factor " << hopFactor;
        ASSERT_LE(fractions.fractions[0], fractions.fractions[fractions.count - 1]);
        for (int index = 0; index < fractions.count; ++index) {
            ASSERT_NEAR(fractions.fractions[index], 0.5f, 0.0004f) << "hop factor " << hopFactor;
        }
    }
    EXPECT_GT(bandFactors, 1000);
    EXPECT_TRUE(stepWasZero);
}

TEST(PathMufControlPoints, HopBandPathsAreEvaluatedNotLeftAt100) {
    // Equatorial paths whose angle falls in the band, swept float by float.
    int bandPaths = 0;
    for (float longitude = 0.6288f; longitude < 0.6292f; longitude = std::nextafter(longitude, 1.0f)) {
        const PathMufInputs inputs{0.0f, longitude, 0.0f, 0.0f, 3.0f, 15.0f, 50.0f};
        const ModelPath path = computeModelPath(inputs);
        if (!(path.hopFactor > 1.0f && path.hopFactor < 1.0002f)) {
            continue;
        }
        ++bandPaths;
        const float muf = computePathMuf(inputs, 12.0f);
        ASSERT_LT(muf, 100.0f) << "longitude " << longitude;
        ASSERT_GT(muf, 1.75f) << "longitude " << longitude;
    }
    EXPECT_GT(bandPaths, 100);
}

TEST(PathMufControlPoints, LongitudeWrapsOnceIntoOneTurn) {
    struct Row {
        float sum, wrapped;
    };
    const Row rows[] = {
        {6.5f, 6.5f - kTwoPi},     // west past a full turn
        {-0.5f, -0.5f + kTwoPi},   // east past 0
        {-6.5f, -6.5f + kTwoPi},   // receiver below -pi: stays negative
        {kTwoPi, 0.0f},            // a full turn is 0
        {3.0f, 3.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sum);
        EXPECT_EQ(wrapControlPointLongitude(row.sum), row.wrapped);
    }
    EXPECT_LT(wrapControlPointLongitude(-6.5f), 0.0f);
}

TEST(PathMufControlPoints, PointsLieTowardTheTransmitter) {
    // Equatorial paths of 1 rad: points 0.3145 and 0.6854 rad from the
    // receiver, west of it when the transmitter is west, east otherwise.
    struct Row {
        float rxLongitude, txLongitude, first, second;
    };
    const Row rows[] = {
        {6.0f, 7.0f, 6.0f + 0.314465f - kTwoPi, 6.0f + 0.685435f - kTwoPi},  // crosses 2 pi
        {0.5f, -0.5f, 0.5f - 0.314465f, 0.5f - 0.685435f + kTwoPi},          // crosses 0
        {2.0f, 3.0f, 2.314465f, 2.685435f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "receiver " << row.rxLongitude << " transmitter " << row.txLongitude);
        const PathMufInputs inputs{0.0f, row.txLongitude, 0.0f, row.rxLongitude, 3.0f, 15.0f, 50.0f};
        const ModelPath path = computeModelPath(inputs);
        const ControlPointFractions fractions = controlPointFractions(path);
        ASSERT_EQ(fractions.count, 2);
        const ControlPoint first = locateControlPoint(inputs, path, fractions.fractions[0]);
        const ControlPoint second = locateControlPoint(inputs, path, fractions.fractions[1]);
        EXPECT_NEAR(first.longitude, row.first, 1e-4f);
        EXPECT_NEAR(second.longitude, row.second, 1e-4f);
        EXPECT_NEAR(first.latitude, 0.0f, 1e-4f);
    }
}

TEST(PathMufControlPoints, SameMeridianKeepsTheReceiverLongitude) {
    const PathMufInputs inputs{degreesToRadians(60.0f), degreesToRadians(20.0f), degreesToRadians(-40.0f),
                               degreesToRadians(20.0f), 3.0f, 15.0f, 50.0f};
    const ModelPath path = computeModelPath(inputs);
    const ControlPointFractions fractions = controlPointFractions(path);
    ASSERT_EQ(fractions.count, 2);
    for (int index = 0; index < fractions.count; ++index) {
        const ControlPoint point = locateControlPoint(inputs, path, fractions.fractions[index]);
        EXPECT_EQ(point.longitude, inputs.rxLongitude);
        EXPECT_GT(point.latitude, inputs.rxLatitude);
    }
}

TEST(PathMuf, MultiHopPathTakesTheLowerOfItsTwoControlPoints) {
    const PathMufInputs inputs{degreesToRadians(45.08f), degreesToRadians(93.42f), degreesToRadians(36.0f),
                               degreesToRadians(-140.0f), 6.0f, 21.0f, 100.0f};
    const ModelPath path = computeModelPath(inputs);
    const ControlPointFractions fractions = controlPointFractions(path);
    ASSERT_EQ(fractions.count, 2);
    const ControlPoint first = locateControlPoint(inputs, path, fractions.fractions[0]);
    const ControlPoint second = locateControlPoint(inputs, path, fractions.fractions[1]);
    bool firstWasLower = false;
    bool secondWasLower = false;
    for (float hour = 0.0f; hour < 24.0f; hour += 1.0f) {
        SCOPED_TRACE(hour);
        const float a = computeControlPointMuf(inputs, path, first, hour);
        const float b = computeControlPointMuf(inputs, path, second, hour);
        EXPECT_EQ(computePathMuf(inputs, hour), std::min(a, b));
        firstWasLower = firstWasLower || a < b;
        secondWasLower = secondWasLower || b < a;
    }
    EXPECT_TRUE(firstWasLower);
    EXPECT_TRUE(secondWasLower);
}

TEST(PathMuf, CeilingIs100ForHugeSunspotNumbers) {
    PathMufInputs inputs = workedCase();
    for (float sunspotNumber : {1.0e4f, 1.7e38f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(sunspotNumber);
        inputs.sunspotNumber = sunspotNumber;
        EXPECT_EQ(computePathMuf(inputs, 12.0f), 100.0f);
    }
}

}  // namespace
}  // namespace tarvelo
