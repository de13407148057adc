// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/control_point_muf.hpp"
#include "model/path_muf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/fault.hpp"
#include "geometry/angle_constants.hpp"

namespace tarvelo {
namespace {

// Both end points in the northern hemisphere, so the hemisphere factor is 1.
PathMufInputs northernCase(float month, float day, float sunspotNumber) {
    return {degreesToRadians(45.08f), degreesToRadians(93.42f), degreesToRadians(38.0f), degreesToRadians(75.0f),
            month, day, sunspotNumber};
}

ControlPoint pointAt(float latitudeDegrees, float longitudeDegrees) {
    return {0.5f, degreesToRadians(latitudeDegrees), degreesToRadians(longitudeDegrees)};
}

TEST(ControlPointSunTimes, LocalNoonWrapsOnlyAbove24) {
    EXPECT_EQ(wrapLocalNoon(24.0f), 24.0f);
    EXPECT_EQ(wrapLocalNoon(24.5f), 0.5f);
    EXPECT_EQ(wrapLocalNoon(23.75f), 23.75f);
}

TEST(ControlPointSunTimes, SunriseAndSunsetWrapAroundMidnight) {
    struct Row {
        float localNoon, dayLength, sunrise, sunset;
    };
    const Row rows[] = {
        {5.0f, 10.0f, 0.0f, 10.0f},    // rise exactly 0 stays 0
        {3.5f, 10.0f, 22.5f, 8.5f},    // rise -1.5 becomes 22.5
        {20.0f, 10.0f, 15.0f, 1.0f},   // set past midnight
        {19.0f, 10.0f, 14.0f, 24.0f},  // a set summing to exactly 24 stays 24
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "noon " << row.localNoon << " day " << row.dayLength);
        EXPECT_EQ(sunriseHour(row.localNoon, row.dayLength), row.sunrise);
        EXPECT_EQ(sunsetHour(row.localNoon, row.dayLength), row.sunset);
    }
}

TEST(ControlPointSunTimes, SunriseAndSunsetHoursAreNightOnlyWithinOneDate) {
    struct Row {
        float sunrise, sunset, hour;
        bool day;
    };
    const Row rows[] = {
        {6.0f, 18.0f, 6.0f, false}, {6.0f, 18.0f, 18.0f, false}, {6.0f, 18.0f, 7.0f, true},
        {6.0f, 18.0f, 17.0f, true}, {6.0f, 18.0f, 0.0f, false},  {20.0f, 8.0f, 8.0f, true},
        {20.0f, 8.0f, 20.0f, true}, {20.0f, 8.0f, 9.0f, false},  {20.0f, 8.0f, 19.0f, false},
        {20.0f, 8.0f, 0.0f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "rise " << row.sunrise << " set " << row.sunset << " hour " << row.hour);
        EXPECT_EQ(isDaytime(row.hour, row.sunrise, row.sunset), row.day);
    }
}

TEST(ControlPointSunTimes, DayLengthTendsTo24AtRatioMinusOne) {
    EXPECT_EQ(dayLengthFromRatio(-1.0f), 24.0f);
    EXPECT_NEAR(dayLengthFromRatio(std::nextafter(-1.0f, 0.0f)), 24.0f, 0.01f);
    EXPECT_NEAR(dayLengthFromRatio(std::nextafter(-1.0f, -2.0f)), 24.0f, 0.01f);
    EXPECT_EQ(dayLengthFromRatio(0.0f), 12.0f);
    // Beyond -1 (sun never below the twilight level): 18 to 24 hours.
    EXPECT_NEAR(dayLengthFromRatio(-1000.0f), 18.0f, 0.01f);
    // A ratio of exactly 1 never occurs on the globe; dividing by its zero
    // root is a fault, not a silent infinity.
    try {
        dayLengthFromRatio(1.0f);
        ADD_FAILURE() << "no fault raised";
    } catch (const FatalFault& fault) {
        EXPECT_EQ(fault.code(), ErrorCode::divisionByZero);
        EXPECT_EQ(fault.where().unit, fault_unit::model);
    }
}

TEST(ControlPointMufFactors, ObliquityFactor) {
    struct Row {
        float pathAngle, factor;
    };
    const Row rows[] = {{0.5f, 3.31f}, {0.25f, 2.12f}, {1.0f, 3.31f}, {1.3f, 3.5f}, {0.0f, 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pathAngle);
        EXPECT_NEAR(obliquityFactor(modelPathForAngle(row.pathAngle)), row.factor, 0.005f);
    }
}

TEST(ControlPointMufFactors, HemisphereFactorDependsOnTheEndPoints) {
    EXPECT_FLOAT_EQ(hemisphereFactor(degreesToRadians(10.0f), degreesToRadians(20.0f)), 1.0f);
    EXPECT_FLOAT_EQ(hemisphereFactor(degreesToRadians(10.0f), degreesToRadians(-20.0f)), 1.2f);
    EXPECT_FLOAT_EQ(hemisphereFactor(0.0f, degreesToRadians(-20.0f)), 1.1f);
    EXPECT_FLOAT_EQ(hemisphereFactor(degreesToRadians(-10.0f), degreesToRadians(-20.0f)), 1.0f);
}

TEST(ControlPointMufFactors, LatitudeFactorDropsAbove45Degrees) {
    for (float degrees : {0.0f, 30.0f, -30.0f, 44.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_FLOAT_EQ(latitudeFactor(degreesToRadians(degrees)), 1.0f);
    }
    for (float degrees : {46.0f, 60.0f, -60.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_FLOAT_EQ(latitudeFactor(degreesToRadians(degrees)), 0.8f);
    }
}

TEST(ControlPointMuf, SunspotNumberScalesTheMufLinearly) {
    // (sunspot / 250) + 1 is the only place the sunspot number enters: 250
    // doubles the result exactly (a power-of-two scale survives every
    // later rounding).
    const PathMufInputs quiet = northernCase(6.0f, 21.0f, 0.0f);
    const PathMufInputs active = northernCase(6.0f, 21.0f, 250.0f);
    const ModelPath path = computeModelPath(quiet);
    const ControlPoint point = locateControlPoint(quiet, path, 0.5f);
    for (float hour : {0.0f, 3.0f, 12.0f}) {
        SCOPED_TRACE(hour);
        EXPECT_EQ(computeControlPointMuf(active, path, point, hour),
                  2.0f * computeControlPointMuf(quiet, path, point, hour));
    }
}

TEST(ControlPointMuf, SunlessPointHasNoIonizationAtAnyHour) {
    // 85 N in December: the noon sun stays more than 15 degrees down, so
    // nothing depends on the hour.
    const PathMufInputs inputs = northernCase(12.0f, 21.0f, 100.0f);
    const ModelPath path = modelPathForAngle(0.5f);
    const ControlPoint point = pointAt(85.0f, 83.7f);
    const float midnightMuf = computeControlPointMuf(inputs, path, point, 0.0f);
    for (float hour = 0.0f; hour < 24.0f; hour += 1.0f) {
        SCOPED_TRACE(hour);
        const ControlPointTrace trace = traceControlPoint(inputs, path, point, hour);
        EXPECT_TRUE(trace.sunless);
        EXPECT_FALSE(trace.daytime);
        EXPECT_EQ(trace.dayLength, 0.0f);
        EXPECT_EQ(trace.ionization, 0.0f);
        EXPECT_EQ(trace.pointMuf, midnightMuf);
    }
}

TEST(ControlPointMuf, MidnightSunPointStillHasAShortNight) {
    // 72.6 N at the June solstice: the sun stays above the twilight level,
    // yet the day comes out near 18.4 hours, not 24.
    const PathMufInputs inputs = northernCase(6.0f, 21.0f, 100.0f);
    const ModelPath path = modelPathForAngle(0.5f);
    const ControlPoint point = pointAt(72.6f, 83.7f);
    int nightHours = 0;
    for (float hour = 0.0f; hour < 24.0f; hour += 1.0f) {
        const ControlPointTrace trace = traceControlPoint(inputs, path, point, hour);
        EXPECT_FALSE(trace.sunless);
        EXPECT_LT(trace.riseSetRatio, -1.0f);
        EXPECT_NEAR(trace.dayLength, 18.4f, 0.05f);
        nightHours += trace.daytime ? 0 : 1;
    }
    EXPECT_GE(nightHours, 5);
    EXPECT_LE(nightHours, 6);
}

TEST(ControlPointMuf, HorizonNoonSunGivesTheTimeConstantFloor) {
    // Noon sun at the horizon (the Antarctic circle at the June solstice):
    // noonFactor next to 0, so the time constant takes its floor of 0.1 and
    // there is practically no ionization.
    const PathMufInputs inputs = northernCase(6.0f, 21.0f, 100.0f);
    const ModelPath path = modelPathForAngle(0.5f);
    const float negDeclination = traceControlPoint(inputs, path, pointAt(0.0f, 0.0f), 0.0f).negDeclination;
    const ControlPoint point{0.5f, (-kHalfPi) - negDeclination, degreesToRadians(83.7f)};
    for (float hour : {0.0f, 6.0f, 12.0f, 18.0f}) {
        SCOPED_TRACE(hour);
        const ControlPointTrace trace = traceControlPoint(inputs, path, point, hour);
        EXPECT_FALSE(trace.sunless);
        EXPECT_EQ(trace.timeConstant, 0.1f);
        EXPECT_LT(trace.ionization, 1e-6f);
        EXPECT_TRUE(std::isfinite(trace.pointMuf));
    }
}

}  // namespace
}  // namespace tarvelo
