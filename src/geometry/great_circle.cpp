// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/great_circle.hpp"

#include <cmath>

namespace tarvelo {

namespace {

// Points as unit vectors from the Earth's centre (Vector3). With the local
// north and east vectors at a point, distance, bearing and destination need
// no arcsine or arccosine, which are ill-conditioned near the poles and the
// antipode.

double dot(Vector3 a, Vector3 b) { return (a.x * b.x) + (a.y * b.y) + (a.z * b.z); }

Vector3 cross(Vector3 a, Vector3 b) {
    return {(a.y * b.z) - (a.z * b.y), (a.z * b.x) - (a.x * b.z), (a.x * b.y) - (a.y * b.x)};
}

Vector3 combined(double a, Vector3 u, double b, Vector3 v) {
    return {(a * u.x) + (b * v.x), (a * u.y) + (b * v.y), (a * u.z) + (b * v.z)};
}

Vector3 unitVector(GeoPoint point) {
    const double latitude = point.latitude * kRadiansPerDegree;
    const double longitude = point.longitude * kRadiansPerDegree;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

GeoPoint pointOf(Vector3 v) {
    const double latitude = std::atan2(v.z, std::hypot(v.x, v.y));
    const double longitude = std::atan2(v.y, v.x);
    return {latitude / kRadiansPerDegree, wrappedLongitude(longitude / kRadiansPerDegree)};
}

// Local east and north at a point. Both follow from the longitude alone at a
// pole too, which fixes the bearing there to the pole's own meridian.
Vector3 eastAt(GeoPoint point) {
    const double longitude = point.longitude * kRadiansPerDegree;
    return {-std::sin(longitude), std::cos(longitude), 0.0};
}

Vector3 northAt(GeoPoint point) {
    const double latitude = point.latitude * kRadiansPerDegree;
    const double longitude = point.longitude * kRadiansPerDegree;
    return {-std::sin(latitude) * std::cos(longitude), -std::sin(latitude) * std::sin(longitude), std::cos(latitude)};
}

}  // namespace

double wrappedLongitude(double longitude) {
    // Most longitudes are in range already, and the remainder would return
    // them unchanged; a map's every pixel comes this way.
    if (std::abs(longitude) < 180.0) return longitude;
    // The remainder is exact, so no value rounds across an end; it lies in
    // [-180, 180], and 180 itself becomes -180.
    const double wrapped = std::remainder(longitude, 360.0);
    return wrapped == 180.0 ? -180.0 : wrapped;
}

double angularDistance(GeoPoint from, GeoPoint to) {
    const Vector3 a = unitVector(from);
    const Vector3 b = unitVector(to);
    const Vector3 normal = cross(a, b);
    return std::atan2(std::sqrt(dot(normal, normal)), dot(a, b));
}

double initialBearingDegrees(GeoPoint from, GeoPoint to) {
    const Vector3 target = unitVector(to);
    const double bearing = std::atan2(dot(target, eastAt(from)), dot(target, northAt(from))) / kRadiansPerDegree;
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

GeoPoint destinationPoint(GeoPoint start, double bearingDegrees, double angularDistanceRadians) {
    const double bearing = bearingDegrees * kRadiansPerDegree;
    return GreatCirclesFrom(start).destination(std::sin(bearing), std::cos(bearing), angularDistanceRadians);
}

GreatCirclesFrom::GreatCirclesFrom(GeoPoint start)
    : start_(unitVector(start)), north_(northAt(start)), east_(eastAt(start)) {}

GeoPoint GreatCirclesFrom::destination(double bearingSine, double bearingCosine, double angularDistanceRadians) const {
    const Vector3 heading = combined(bearingCosine, north_, bearingSine, east_);
    return pointOf(
        combined(std::cos(angularDistanceRadians), start_, std::sin(angularDistanceRadians), heading));
}

}  // namespace tarvelo
