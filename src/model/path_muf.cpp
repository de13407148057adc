// SPDX-License-Identifier: GPL-3.0-or-later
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

// Within about 4 miles of the same point or of the antipode the ends give
// no direction, and so no long path. Coinciding ends do not reach an angle
// of 0 in single precision (about 3.5e-4 rad for most points), hence a
// margin rather than a test for 0 and pi.
constexpr float kLeastLongPathAngle = 0.001f;
constexpr float kGreatestLongPathAngle = kPi - 0.001f;

// The receiver's latitude sine and cosine, shared by every control point.
struct ReceiverTerms {
    float sinLatitude;
    float cosLatitude;
};

ReceiverTerms receiverTermsOf(const PathMufInputs& inputs) {
    return {std::sin(inputs.rxLatitude), std::cos(inputs.rxLatitude)};
}

// Cosine of the bearing from the receiver toward the transmitter, not
// clamped. Its divisor is zero only on a path of zero length, where the
// point is the receiver itself for any finite factor: take 0.
float receiverBearingCosine(const PathMufInputs& inputs, const ModelPath& path, const ReceiverTerms& receiver) {
    const float divisor = std::sin(path.pathAngle) * receiver.cosLatitude;
    if (divisor == 0.0f) {
        return 0.0f;
    }
    return (std::sin(inputs.txLatitude) - (std::cos(path.pathAngle) * receiver.sinLatitude)) / divisor;
}

// 1 when the transmitter lies west of the receiver, -1 east, 0 on its
// meridian or the opposite one.
float transmitterSide(const PathMufInputs& inputs) {
    return signum(std::sin(inputs.txLongitude - inputs.rxLongitude));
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

// The point arcFromReceiver along the great circle that leaves the receiver
// with the given bearing cosine, on the given side of its meridian (1 west,
// -1 east, 0 on it).
ControlPoint pointFromReceiver(const PathMufInputs& inputs, const ReceiverTerms& receiver, float fraction,
                               float arcFromReceiver, float bearingCosine, float side) {
    const float sinArc = std::sin(arcFromReceiver);
    const float cosArc = std::cos(arcFromReceiver);
    const float sinLatitude =
        (cosArc * receiver.sinLatitude) + ((sinArc * receiver.cosLatitude) * bearingCosine);
    const float longitudeOffset =
        longitudeFromReceiver(sinLatitude, cosArc, receiver.sinLatitude, receiver.cosLatitude);
    const float longitude = (side * longitudeOffset) + inputs.rxLongitude;
    const float latitude = kHalfPi - arcCosine(clampToUnit(sinLatitude));
    return {fraction, latitude, wrapControlPointLongitude(longitude)};
}

// The smallest of 100 and the MUFs of the path's control points, taken in
// order of increasing fraction; locate places the point at a fraction. A
// control-point MUF that overflowed to infinity is simply above the ceiling
// and leaves the result at 100.
template <typename Locate>
float lowestControlPointMuf(const PathMufInputs& inputs, const ModelPath& path, float hour, Locate locate) {
    const ControlPointFractions fractions = controlPointFractions(path);
    float pathMuf = kMufCeiling;
    for (int index = 0; index < fractions.count; ++index) {
        const float pointMuf = computeControlPointMuf(inputs, path, locate(fractions.fractions[index]), hour);
        if (pointMuf <= pathMuf) {
            pathMuf = pointMuf;
        }
    }
    return pathMuf;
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
    const ReceiverTerms receiver = receiverTermsOf(inputs);
    const float bearingFactor = receiverBearingCosine(inputs, path, receiver);
    // West of the receiver when the transmitter is. On a path across a pole
    // the sine is 0 only in exact arithmetic; its single-precision sign is
    // taken as it comes, which puts a point beyond the pole on one meridian
    // or the other but always somewhere defined.
    return pointFromReceiver(inputs, receiver, fraction, path.pathAngle * fraction, bearingFactor,
                             transmitterSide(inputs));
}

float computePathMuf(const PathMufInputs& inputs, float hour) {
    const ModelPath path = computeModelPath(inputs);
    return lowestControlPointMuf(inputs, path, hour,
                                 [&](float fraction) { return locateControlPoint(inputs, path, fraction); });
}

std::optional<NoLongPath> whyNoLongPath(const ModelPath& shortPath) {
    if (shortPath.pathAngle < kLeastLongPathAngle) {
        return NoLongPath::coincidentEnds;
    }
    if (shortPath.pathAngle > kGreatestLongPathAngle) {
        return NoLongPath::antipodalEnds;
    }
    return std::nullopt;
}

std::optional<LongModelPath> computeLongModelPath(const PathMufInputs& inputs) {
    const ModelPath shortPath = computeModelPath(inputs);
    if (whyNoLongPath(shortPath)) {
        return std::nullopt;
    }
    // Every long path is at least half a turn, so its hop factor is above 1
    // and its hop weight 0.5.
    return LongModelPath{shortPath, modelPathForAngle(kTwoPi - shortPath.pathAngle)};
}

ControlPoint locateLongPathControlPoint(const PathMufInputs& inputs, const LongModelPath& longPath,
                                        float fraction) {
    const ReceiverTerms receiver = receiverTermsOf(inputs);
    // The bearing cosine toward the transmitter, of the short path's angle,
    // negated: the long path leaves the receiver the opposite way. The
    // negation is exact, so the latitude sine is bit for bit the one with
    // its sum written as a difference.
    const float reversedBearingFactor = -receiverBearingCosine(inputs, longPath.shortPath, receiver);
    const float arcFromReceiver = longPath.path.pathAngle * fraction;
    // Up to the receiver's antipode the point lies on the side away from
    // the transmitter; past it, on the transmitter's side.
    const float side = transmitterSide(inputs);
    return pointFromReceiver(inputs, receiver, fraction, arcFromReceiver, reversedBearingFactor,
                             (arcFromReceiver < kPi) ? (-side) : side);
}

std::optional<float> computeLongPathMuf(const PathMufInputs& inputs, float hour) {
    const std::optional<LongModelPath> longPath = computeLongModelPath(inputs);
    if (!longPath) {
        return std::nullopt;
    }
    return lowestControlPointMuf(inputs, longPath->path, hour, [&](float fraction) {
        return locateLongPathControlPoint(inputs, *longPath, fraction);
    });
}

}  // namespace tarvelo
