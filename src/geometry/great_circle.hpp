// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points on the sphere in double precision, for drawing maps: the distance and
// initial bearing between two points and the point reached from a start along
// a bearing. Range rings and bearing lines are traced with these, and the map
// projections are built on them. The model's own single-precision range and
// bearing (range_bearing.hpp) stay as they are; this file only has to agree
// with them to drawing accuracy.
//
// Convention: latitude north positive, longitude EAST positive, both in
// degrees, as maps and GIS tools expect. The program's sites are west
// positive: convert with eastLongitude() on the way in.

#include <numbers>

#include "geometry/range_bearing.hpp"

namespace tarvelo {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Statute miles to kilometres, the factor every range_km output uses.
inline constexpr float kKilometresPerMile = 1.609344f;

// Kilometres along a great circle per radian, from the program's own miles per
// half circle, so that a ring drawn at 5,000 km passes through the places whose
// range_km reads 5,000.
inline constexpr double kKilometresPerRadian =
    static_cast<double>(kMilesPerPiRadians) * static_cast<double>(kKilometresPerMile) / std::numbers::pi;

// The program's west-positive longitude in the east-positive convention. Zero
// stays +0 rather than becoming -0, so that it prints as 0.
inline constexpr float eastLongitude(float westLongitude) { return 0.0f - westLongitude; }

// A point as a unit vector from the Earth's centre: x towards (0, 0), y
// towards (0, 90 E), z towards the north pole.
struct Vector3 {
    double x;
    double y;
    double z;
};

struct GeoPoint {
    double latitude;   // degrees, north positive, -90 to 90
    double longitude;  // degrees, east positive
};

// The same meridian expressed in [-180, 180).
double wrappedLongitude(double longitude);

// Great-circle angle between two points, in radians, 0 to pi. Computed from
// sine and cosine together so that it stays exact near 0 and near pi, where
// an arccosine loses half its digits.
double angularDistance(GeoPoint from, GeoPoint to);

// Initial bearing from one point towards another, degrees clockwise from true
// north in [0, 360). At a pole north is taken along the meridian of the pole's
// longitude. For coincident or antipodal points every bearing is right and the
// one returned is arbitrary.
double initialBearingDegrees(GeoPoint from, GeoPoint to);

// The point an angular distance (radians) away from start along the initial
// bearing (degrees clockwise from north). Its longitude is in [-180, 180).
GeoPoint destinationPoint(GeoPoint start, double bearingDegrees, double angularDistanceRadians);

// The points reached from one start, with the start's own directions worked
// out once: a map centred there runs this for every pixel.
class GreatCirclesFrom {
public:
    explicit GreatCirclesFrom(GeoPoint start);

    // As destinationPoint, with the bearing given by its sine and cosine.
    GeoPoint destination(double bearingSine, double bearingCosine, double angularDistanceRadians) const;

private:
    Vector3 start_;
    Vector3 north_;
    Vector3 east_;
};

}  // namespace tarvelo
