// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/range_bearing.hpp"

#include <cmath>

#include "base/fault.hpp"
#include "geometry/angle_constants.hpp"

namespace tarvelo {

namespace {

// Not pi/2: the program's arccosine has always added this rounded value, and
// every range and bearing carries the resulting 3.6e-6 rad offset.
constexpr float kArcCosineOffset = 1.5708f;

constexpr std::uint16_t kPlaceArcCosineDomain = 1;

float milesOfArc(float angle) { return (angle * kMilesPerPiRadians) / kPi; }

}  // namespace

float arcCosine(float x) {
    // The ends are answered exactly, before the quotient below would divide
    // by a zero root.
    if (x == 1.0f) {
        return 0.0f;
    }
    if (x == -1.0f) {
        return kPi;
    }
    if (!(x > -1.0f && x < 1.0f)) {
        raiseFault(ErrorCode::illegalFunctionCall, {fault_unit::geometry, kPlaceArcCosineDomain});
    }
    const float rootArgument = ((-x) * x) + 1.0f;
    return (-std::atan(x / std::sqrt(rootArgument))) + kArcCosineOffset;
}

float clampToUnit(float x) {
    if (x < -1.0f) {
        return -1.0f;
    }
    if (x > 1.0f) {
        return 1.0f;
    }
    return x;
}

float greatCircleCosine(float latitudeA, float longitudeA, float latitudeB, float longitudeB) {
    const float cosine = (std::sin(latitudeA) * std::sin(latitudeB)) +
                         ((std::cos(latitudeA) * std::cos(latitudeB)) * std::cos(longitudeB - longitudeA));
    return clampToUnit(cosine);
}

RangeBearing computeRangeBearing(float txLatitude, float txLongitude, float rxLatitude, float rxLongitude) {
    const float txLat = degreesToRadians(txLatitude);
    const float rxLat = degreesToRadians(rxLatitude);
    const float txLon = degreesToRadians(txLongitude);
    const float rxLon = degreesToRadians(rxLongitude);

    const float rangeCosine = greatCircleCosine(txLat, txLon, rxLat, rxLon);
    const float rangeAngle = arcCosine(rangeCosine);
    const float rangeMiles = milesOfArc(rangeAngle);

    // Coincident end points (sin of the range angle 0) and a transmitter on a
    // pole leave the bearing undetermined; so can a divisor small enough that
    // the quotient overflows. Those paths show bearing 0 rather than NaN.
    const float bearingDivisor = std::sin(rangeAngle) * std::cos(txLat);
    if (bearingDivisor == 0.0f) {
        return {rangeMiles, 0.0f, rangeAngle};
    }
    const float bearingCosine = (std::sin(rxLat) - (std::sin(txLat) * rangeCosine)) / bearingDivisor;
    if (!std::isfinite(bearingCosine)) {
        return {rangeMiles, 0.0f, rangeAngle};
    }

    // The bearing cosine is not clamped but tested: past either end it means
    // due north or due south.
    float bearingAngle;
    if (bearingCosine >= 1.0f) {
        bearingAngle = 0.0f;
    } else if (bearingCosine <= -1.0f) {
        bearingAngle = kPi;
    } else {
        bearingAngle = arcCosine(bearingCosine);
    }
    float bearingDegrees = radiansToDegrees(bearingAngle);

    // Longitudes are west positive: a negative sine puts the receiver west of
    // the transmitter, on the far side of the compass. A sine of exactly 0
    // (same or opposite meridian) keeps the eastern reading.
    if (std::sin(txLon - rxLon) < 0.0f) {
        bearingDegrees = 360.0f - bearingDegrees;
    }
    return {rangeMiles, bearingDegrees, rangeAngle};
}

RangeBearing longPath(const RangeBearing& shortPath) {
    // The range from the rest of the turn's angle, not from the miles of the
    // short path: the two roundings differ in the last bits.
    const float rangeAngle = kTwoPi - shortPath.rangeAngle;
    float bearingDegrees = shortPath.bearingDegrees + 180.0f;
    if (bearingDegrees >= 360.0f) {
        bearingDegrees = bearingDegrees - 360.0f;
    }
    return {milesOfArc(rangeAngle), bearingDegrees, rangeAngle};
}

}  // namespace tarvelo
