// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The propagation model's entry: the MUF of a path for one UTC hour, as the
// lowest MUF of one or two control points on the great circle, never above
// 100 MHz, the short way or the long way round. Nothing is kept between
// calls.

#include <optional>

#include "model/model_path.hpp"

namespace tarvelo {

// Hop factor and hop weight of a path of the given great-circle angle.
ModelPath modelPathForAngle(float pathAngle);
ModelPath computeModelPath(const PathMufInputs& inputs);

// The fractions along the path at which control points are placed, in
// increasing order: one (the middle) for a one-hop path, otherwise two.
struct ControlPointFractions {
    int count;
    float fractions[2];
};
ControlPointFractions controlPointFractions(const ModelPath& path);

// The control point at the given fraction of the path from the receiver.
ControlPoint locateControlPoint(const PathMufInputs& inputs, const ModelPath& path, float fraction);

// Adds or subtracts one turn so that a control point's longitude falls in
// [0, 2 pi); a receiver entered below -180 degrees can leave it negative.
float wrapControlPointLongitude(float longitude);

float computePathMuf(const PathMufInputs& inputs, float hour);

// The long path: the same great circle the other way round, from the
// receiver away from the transmitter. Like any path of more than two hops
// it is judged at two control points only, half a hop from each end.

// Ends that give the great circle no direction, so that there is no long
// path: the short path's angle is below 0.001 rad or above pi - 0.001
// (within about 4 miles of the same point or of the antipode).
enum class NoLongPath { coincidentEnds, antipodalEnds };

// Why the path has no long path; nothing when it has one.
std::optional<NoLongPath> whyNoLongPath(const ModelPath& shortPath);

struct LongModelPath {
    ModelPath shortPath;  // its angle gives the bearing from the receiver
    ModelPath path;       // 2 pi less the short path's angle, hop weight 0.5
};

// None for ends that whyNoLongPath refuses.
[[nodiscard]] std::optional<LongModelPath> computeLongModelPath(const PathMufInputs& inputs);

// The control point at the given fraction of the long path from the
// receiver; the fractions are controlPointFractions(longPath.path), always
// two.
ControlPoint locateLongPathControlPoint(const PathMufInputs& inputs, const LongModelPath& longPath, float fraction);

// The long path's MUF, the smaller of its two control points' and 100; none
// for ends that whyNoLongPath refuses.
[[nodiscard]] std::optional<float> computeLongPathMuf(const PathMufInputs& inputs, float hour);

}  // namespace tarvelo
