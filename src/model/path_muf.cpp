#include "model/path_muf.hpp"

#include <cmath>
#include <utility>

#include "geometry/angle_constants.hpp"
#include "geometry/range_bearing.hpp"
#include "model/control_point_muf.hpp"
#include "model/signum.hpp"

// Notation: sin and cos prefixes mean the sine and cosine of the angle they
// name (sinRxLatitude); the arc is the great-circle distance of a control
// point from the receiver. Angles are radians, longitudes west positive.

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

// Cosine of the bearing from the receiver toward the transmitter, not
// clamped. Its divisor is zero only on a path of zero length, where the
// point is the receiver itself for any finite factor: take 0.
float receiverBearingCosine(const PathMufInputs& inputs, const ModelPath& path, float sinRxLatitude,
                            float cosRxLatitude) {
    const float divisor = std::sin(path.pathAngle) * cosRxLatitude;
    if (divisor == 0.0f) {
        return 0.0f;
    }
    return (std::sin(inputs.txLatitude) - (std::cos(path.pathAngle) * sinRxLatitude)) / divisor;
}

// The difference of longitude between a point and the receiver, 0 to pi,
// from the point's unclamped latitude sine. A point on a pole, or past it by
// rounding, has no longitude of its own, and neither has a receiver whose
// latitude cosine is 0: such a point is put on the receiver's meridian
// (offset 0) instead of dividing by zero or taking the root of a negative
// number.
float longitudeFromReceiver(float sinLatitude, float cosArc, float sinRxLatitude, float cosRxLatitude) {
    const float rootArgument = 1.0f - (sinLatitude * sinLatitude);
    if (!(rootArgument > 0.0f)) {  // NaN too
        return 0.0f;
    }
    const float divisor = std::sqrt(rootArgument) * cosRxLatitude;
    if (divisor == 0.0f) {
        return 0.0f;
    }
    const float cosOffset = (cosArc - (sinLatitude * sinRxLatitude)) / divisor;
    return arcCosine(clampToUnit(cosOffset));
}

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
    const float sinRxLatitude = std::sin(inputs.rxLatitude);
    const float cosRxLatitude = std::cos(inputs.rxLatitude);
    const float bearingFactor = receiverBearingCosine(inputs, path, sinRxLatitude, cosRxLatitude);

    const float arcFromReceiver = path.pathAngle * fraction;
    const float sinArc = std::sin(arcFromReceiver);
    const float cosArc = std::cos(arcFromReceiver);
    const float sinLatitude = (cosArc * sinRxLatitude) + ((sinArc * cosRxLatitude) * bearingFactor);
    const float longitudeOffset = longitudeFromReceiver(sinLatitude, cosArc, sinRxLatitude, cosRxLatitude);

    // West of the receiver when the transmitter is. On a path across a pole
    // the sine is 0 only in exact arithmetic; its single-precision sign is
    // taken as it comes, which puts a point beyond the pole on one meridian
    // or the other but always somewhere defined.
    const float longitude =
        (signum(std::sin(inputs.txLongitude - inputs.rxLongitude)) * longitudeOffset) + inputs.rxLongitude;
    const float latitude = kHalfPi - arcCosine(clampToUnit(sinLatitude));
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
