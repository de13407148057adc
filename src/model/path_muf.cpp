#include "model/path_muf.hpp"

#include <cmath>
#include <utility>

#include "geometry/angle_constants.hpp"
#include "geometry/range_bearing.hpp"
#include "model/control_point_muf.hpp"
#include "model/signum.hpp"

namespace tarvelo {

namespace {

// One hop spans 1/1.59 rad of great circle.
constexpr float kHopsPerRadian = 1.59f;

// Spacing constant of the control points: the second point stands
// (1 - 0.9999) of the path short of half a hop from the transmitter.
constexpr float kFractionSpan = 0.9999f;

// Below this value of 1/P the counted loop makes exactly two passes.
constexpr float kTwoPointLimit = (kFractionSpan * 2.0f) - 1.0f;

constexpr float kMufCeiling = 100.0f;

}  // namespace

ModelPath modelPathForAngle(float pathAngle) {
    float hopFactor = pathAngle * kHopsPerRadian;
    if (hopFactor < 1.0f) {
        hopFactor = 1.0f;
    }
    // Every multi-hop path gets half weight, whatever its hop count.
    const float hopWeight = (hopFactor == 1.0f) ? 1.0f : 0.5f;
    return {pathAngle, hopFactor, hopWeight};
}

ModelPath computeModelPath(const PathMufInputs& inputs) {
    const float pathCosine =
        greatCircleCosine(inputs.txLatitude, inputs.txLongitude, inputs.rxLatitude, inputs.rxLongitude);
    return modelPathForAngle(arcCosine(pathCosine));
}

ControlPointFractions controlPointFractions(const ModelPath& path) {
    const float inverseHops = 1.0f / path.hopFactor;
    const float fractionStart = 0.5f / path.hopFactor;
    const float fractionEnd = 1.0f - fractionStart;
    const float fractionStep = kFractionSpan - inverseHops;

    ControlPointFractions result{0, {0.0f, 0.0f}};

    // Hop factors just above 1 (about 1.0000001 to 1.0002, a path angle band
    // under a mile wide): the counted loop would make no pass at all, never
    // end (a step of exactly 0) or make up to 841 passes around the middle.
    // There the two fractions of the two-hop rule are used directly, in
    // increasing order.
    if (path.hopFactor > 1.0f && !(inverseHops < kTwoPointLimit)) {
        float first = fractionStart;
        float second = fractionStart + fractionStep;
        if (second < first) {
            std::swap(first, second);
        }
        result.count = 2;
        result.fractions[0] = first;
        result.fractions[1] = second;
        return result;
    }

    // Elsewhere the counted loop, with its float test against fractionEnd,
    // makes one pass for P == 1 and two for every larger float hop factor up
    // to the antipodal 5.0 (checked exhaustively); the count bound only
    // keeps the array safe.
    float fraction = fractionStart;
    while (result.count < 2 && ((fractionStep < 0.0f) ? (fraction >= fractionEnd) : (fraction <= fractionEnd))) {
        result.fractions[result.count] = fraction;
        ++result.count;
        fraction = fraction + fractionStep;
    }
    return result;
}

float wrapControlPointLongitude(float longitude) {
    if (longitude < 0.0f) {
        longitude = longitude + kTwoPi;
    }
    if (longitude >= kTwoPi) {
        longitude = longitude - kTwoPi;
    }
    return longitude;
}

ControlPoint locateControlPoint(const PathMufInputs& inputs, const ModelPath& path, float fraction) {
    const float rxSine = std::sin(inputs.rxLatitude);
    const float rxCosine = std::cos(inputs.rxLatitude);

    // Cosine of the bearing from the receiver toward the transmitter, not
    // clamped. Its divisor is zero only on a path of zero length, where the
    // point is the receiver itself for any finite factor: take 0.
    const float bearingDivisor = std::sin(path.pathAngle) * rxCosine;
    const float bearingFactor =
        (bearingDivisor == 0.0f)
            ? 0.0f
            : (std::sin(inputs.txLatitude) - (std::cos(path.pathAngle) * rxSine)) / bearingDivisor;

    const float arcFromReceiver = path.pathAngle * fraction;
    const float arcSine = std::sin(arcFromReceiver);
    const float arcCosineValue = std::cos(arcFromReceiver);
    const float latitudeSine = (arcCosineValue * rxSine) + ((arcSine * rxCosine) * bearingFactor);

    // The longitude offset uses the unclamped latitude sine. A point on a pole,
    // or past it by rounding, has no longitude of its own, and neither has a
    // receiver whose latitude cosine is 0: such a point is put on the
    // receiver's meridian (offset 0) instead of dividing by zero or taking the
    // root of a negative number.
    float longitudeOffset = 0.0f;
    const float rootArgument = 1.0f - (latitudeSine * latitudeSine);
    if (rootArgument > 0.0f) {
        const float longitudeDivisor = std::sqrt(rootArgument) * rxCosine;
        if (longitudeDivisor != 0.0f) {
            const float longitudeCosine = (arcCosineValue - (latitudeSine * rxSine)) / longitudeDivisor;
            longitudeOffset = arcCosine(clampToUnit(longitudeCosine));
        }
    }

    // West of the receiver when the transmitter is. On a path across a pole
    // the sine is 0 only in exact arithmetic; its single-precision sign is
    // taken as it comes, which puts a point beyond the pole on one meridian
    // or the other but always somewhere defined.
    const float longitude =
        (signum(std::sin(inputs.txLongitude - inputs.rxLongitude)) * longitudeOffset) + inputs.rxLongitude;
    const float latitude = kHalfPi - arcCosine(clampToUnit(latitudeSine));
    return {fraction, latitude, wrapControlPointLongitude(longitude)};
}

float computePathMuf(const PathMufInputs& inputs, float hour) {
    const ModelPath path = computeModelPath(inputs);
    const ControlPointFractions fractions = controlPointFractions(path);

    // A control-point MUF that overflowed to infinity is simply above the
    // ceiling and leaves the result at 100.
    float pathMuf = kMufCeiling;
    for (int index = 0; index < fractions.count; ++index) {
        const ControlPoint point = locateControlPoint(inputs, path, fractions.fractions[index]);
        const float pointMuf = computeControlPointMuf(inputs, path, point, hour);
        if (pointMuf <= pathMuf) {
            pathMuf = pointMuf;
        }
    }
    return pathMuf;
}

}  // namespace tarvelo
