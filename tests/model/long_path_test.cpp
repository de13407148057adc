// SPDX-License-Identifier: GPL-3.0-or-later
// The long path's control points and MUF. The positions are checked against
// vector geometry: the receiver's position vector turned about the great
// circle's pole, away from the transmitter, by the point's arc.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "geometry/angle_constants.hpp"
#include "model/control_point_muf.hpp"
#include "model/path_muf.hpp"

namespace tarvelo {
namespace {

using Vector = std::array<double, 3>;

double dot(const Vector& a, const Vector& b) { return (a[0] * b[0]) + (a[1] * b[1]) + (a[2] * b[2]); }

Vector cross(const Vector& a, const Vector& b) {
    return {(a[1] * b[2]) - (a[2] * b[1]), (a[2] * b[0]) - (a[0] * b[2]), (a[0] * b[1]) - (a[1] * b[0])};
}

Vector scaled(const Vector& a, double factor) { return {a[0] * factor, a[1] * factor, a[2] * factor}; }

Vector sum(const Vector& a, const Vector& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

double angleBetween(const Vector& a, const Vector& b) {
    const Vector normal = cross(a, b);
    return std::atan2(std::sqrt(dot(normal, normal)), dot(a, b));
}

// Longitudes west positive.
Vector positionOf(double latitude, double longitude) {
    return {std::cos(latitude) * std::cos(longitude), -(std::cos(latitude) * std::sin(longitude)),
            std::sin(latitude)};
}

struct GreatCircle {
    Vector receiver;
    Vector transmitter;
    Vector pole;  // unit normal, turning the receiver toward the transmitter
    double shortAngle;
};

GreatCircle greatCircleOf(const PathMufInputs& inputs) {
    GreatCircle circle{positionOf(inputs.rxLatitude, inputs.rxLongitude),
                       positionOf(inputs.txLatitude, inputs.txLongitude),
                       {},
                       0.0};
    const Vector normal = cross(circle.receiver, circle.transmitter);
    circle.pole = scaled(normal, 1.0 / std::sqrt(dot(normal, normal)));
    circle.shortAngle = angleBetween(circle.receiver, circle.transmitter);
    return circle;
}

// The point arc radians from the receiver along the long path, by turning
// the receiver about the pole, the other way than toward the transmitter.
Vector longPathPosition(const GreatCircle& circle, double arc) {
    return sum(scaled(circle.receiver, std::cos(-arc)), scaled(cross(circle.pole, circle.receiver), std::sin(-arc)));
}

// The two fractions of the long path, from the receiver.
std::array<double, 2> longPathFractions(double longAngle) {
    const double hopFactor = longAngle * 1.59;
    const double first = 0.5 / hopFactor;
    return {first, first + (0.9999 - (1.0 / hopFactor))};
}

double sgn(double x) { return (x > 0.0) ? 1.0 : ((x < 0.0) ? -1.0 : 0.0); }

// The model's steps for a long-path control point, in double precision and
// with the true arccosine, from the same (float) inputs.
Vector longPathPointInDouble(const PathMufInputs& inputs, double longAngle, double shortAngle, double fraction) {
    const double sinTxLatitude = std::sin(static_cast<double>(inputs.txLatitude));
    const double sinRxLatitude = std::sin(static_cast<double>(inputs.rxLatitude));
    const double cosRxLatitude = std::cos(static_cast<double>(inputs.rxLatitude));
    const double bearingFactor =
        (sinTxLatitude - (std::cos(shortAngle) * sinRxLatitude)) / (std::sin(shortAngle) * cosRxLatitude);
    const double arc = longAngle * fraction;
    const double sinLatitude = (std::cos(arc) * sinRxLatitude) - ((std::sin(arc) * cosRxLatitude) * bearingFactor);
    const double cosOffset = (std::cos(arc) - (sinLatitude * sinRxLatitude)) /
                             (std::sqrt(1.0 - (sinLatitude * sinLatitude)) * cosRxLatitude);
    const double offset = std::acos(std::clamp(cosOffset, -1.0, 1.0));
    const double side = sgn(std::sin(static_cast<double>(inputs.txLongitude) - inputs.rxLongitude));
    const double longitude = (((arc < std::numbers::pi) ? -side : side) * offset) + inputs.rxLongitude;
    return positionOf(std::asin(std::clamp(sinLatitude, -1.0, 1.0)), longitude);
}

// The steps in double lie within this of the true arc. In float, the
// arccosine of a cosine near 1 loses up to about 0.005 rad more than 5
// degrees from the poles and from the degenerate ends, and more next to
// them, where a small error in a latitude cosine becomes a large one in
// longitude.
constexpr double kDoubleBound = 7e-8;
constexpr double kFloatBound = 0.01;

TEST(LongPathControlPoints, LieOnTheLongArcHalfAHopFromEachEnd) {
    std::mt19937 generator(20261224u);
    std::uniform_real_distribution<float> latitude(-90.0f, 90.0f);
    std::uniform_real_distribution<float> longitude(-360.0f, 360.0f);
    for (int trial = 0; trial < 20000; ++trial) {
        const PathMufInputs inputs{degreesToRadians(latitude(generator)), degreesToRadians(longitude(generator)),
                                   degreesToRadians(latitude(generator)), degreesToRadians(longitude(generator)),
                                   6.0f, 21.0f, 100.0f};
        const std::optional<LongModelPath> longPath = computeLongModelPath(inputs);
        if (!longPath) {
            continue;
        }
        const GreatCircle circle = greatCircleOf(inputs);
        const double longAngle = (2.0 * std::numbers::pi) - circle.shortAngle;
        const std::array<double, 2> fractions = longPathFractions(longAngle);
        const ControlPointFractions modelFractions = controlPointFractions(longPath->path);
        ASSERT_EQ(modelFractions.count, 2);
        const bool awayFromPoles = std::fabs(inputs.rxLatitude) < 1.48f && std::fabs(inputs.txLatitude) < 1.48f &&
                                   circle.shortAngle > 0.09 && circle.shortAngle < 3.05;
        for (int index = 0; index < 2; ++index) {
            const Vector truePoint = longPathPosition(circle, longAngle * fractions[index]);
            const double inDouble =
                angleBetween(longPathPointInDouble(inputs, longAngle, circle.shortAngle, fractions[index]), truePoint);
            ASSERT_LT(inDouble, kDoubleBound) << "trial " << trial << " point " << index;
            if (awayFromPoles) {
                const ControlPoint point =
                    locateLongPathControlPoint(inputs, *longPath, modelFractions.fractions[index]);
                ASSERT_LT(angleBetween(positionOf(point.latitude, point.longitude), truePoint), kFloatBound)
                    << "trial " << trial << " point " << index;
            }
        }
    }
}

TEST(LongPathControlPoints, NoLongPathBetweenCoincidingOrAntipodalEnds) {
    struct Row {
        float txLatitude, txLongitude, rxLatitude, rxLongitude;  // degrees
        std::optional<NoLongPath> reason;
    };
    const Row rows[] = {
        {10.0f, -20.0f, 10.0f, -20.0f, NoLongPath::coincidentEnds},
        {0.0f, 0.0f, 0.0f, 0.05f, NoLongPath::coincidentEnds},  // 0.00085 rad
        {0.0f, 0.0f, 0.0f, 0.06f, std::nullopt},                // 0.00104 rad
        {10.0f, -20.0f, -10.0f, 160.0f, NoLongPath::antipodalEnds},
        {0.0f, 0.0f, 0.0f, 179.95f, NoLongPath::antipodalEnds},
        {0.0f, 0.0f, 0.0f, 179.94f, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.txLatitude << "," << row.txLongitude << " -> " << row.rxLatitude
                                        << "," << row.rxLongitude);
        const PathMufInputs inputs{degreesToRadians(row.txLatitude), degreesToRadians(row.txLongitude),
                                   degreesToRadians(row.rxLatitude), degreesToRadians(row.rxLongitude),
                                   6.0f, 21.0f, 100.0f};
        EXPECT_EQ(whyNoLongPath(computeModelPath(inputs)), row.reason);
        EXPECT_EQ(computeLongModelPath(inputs).has_value(), !row.reason);
        EXPECT_EQ(computeLongPathMuf(inputs, 12.0f).has_value(), !row.reason);
    }
    // A point and itself are not 0 rad apart in single precision.
    const PathMufInputs same{degreesToRadians(10.0f), degreesToRadians(-20.0f), degreesToRadians(10.0f),
                             degreesToRadians(-20.0f), 6.0f, 21.0f, 100.0f};
    EXPECT_NEAR(computeModelPath(same).pathAngle, 3.5e-4f, 0.1e-4f);
}

TEST(LongPathMuf, LowerOfTheTwoPointsWithTheLongPathsObliquity) {
    const PathMufInputs inputs{degreesToRadians(45.08f), degreesToRadians(93.42f), degreesToRadians(51.5f),
                               degreesToRadians(-0.1f), 3.0f, 15.0f, 50.0f};
    const std::optional<LongModelPath> longPath = computeLongModelPath(inputs);
    ASSERT_TRUE(longPath.has_value());
    EXPECT_EQ(longPath->path.pathAngle, kTwoPi - longPath->shortPath.pathAngle);
    EXPECT_EQ(longPath->path.hopWeight, 0.5f);
    // Every hop of a long path is steep enough for the obliquity's ceiling.
    EXPECT_EQ(obliquityFactor(longPath->path), 3.5f);

    const ControlPointFractions fractions = controlPointFractions(longPath->path);
    ASSERT_EQ(fractions.count, 2);
    const ControlPoint first = locateLongPathControlPoint(inputs, *longPath, fractions.fractions[0]);
    const ControlPoint second = locateLongPathControlPoint(inputs, *longPath, fractions.fractions[1]);
    for (float hour = 0.0f; hour < 24.0f; hour += 1.0f) {
        SCOPED_TRACE(hour);
        const float lower = std::min(computeControlPointMuf(inputs, longPath->path, first, hour),
                                     computeControlPointMuf(inputs, longPath->path, second, hour));
        EXPECT_EQ(computeLongPathMuf(inputs, hour), std::min(lower, 100.0f));
    }
    PathMufInputs stormy = inputs;
    stormy.sunspotNumber = 1.0e6f;
    EXPECT_EQ(computeLongPathMuf(stormy, 12.0f), 100.0f);
}

}  // namespace
}  // namespace tarvelo
