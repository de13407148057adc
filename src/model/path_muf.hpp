#pragma once
// The propagation model's entry: the MUF of a path for one UTC hour, as the
// lowest MUF of one or two control points on the great circle, never above
// 100 MHz. Nothing is kept between calls.

namespace tarvelo {

struct PathMufInputs {
    float txLatitude;   // radians, north positive
    float txLongitude;  // radians, west positive
    float rxLatitude;
    float rxLongitude;
    float month;  // as entered, fractions kept
    float day;
    float sunspotNumber;  // zero or more
};

struct ModelPath {
    float pathAngle;  // great-circle angle between the end points, 0 to pi
    float hopFactor;  // pathAngle * 1.59, never below 1
    float hopWeight;  // 1 for a one-hop path, otherwise 0.5
};

struct ControlPoint {
    float fraction;   // 0 at the receiver, 1 at the transmitter
    float latitude;   // radians
    float longitude;  // radians, west positive, normally [0, 2 pi)
};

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

}  // namespace tarvelo
