// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the model works on: a path's inputs, its hops and a control point on
// it. The path's MUF and the control points' MUFs both take these.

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

}  // namespace tarvelo
