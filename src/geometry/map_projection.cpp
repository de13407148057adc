// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/map_projection.hpp"

#include <cmath>

namespace tarvelo {

MapPoint azimuthalEquidistantForward(GeoPoint centre, GeoPoint point) {
    const double radius = angularDistance(centre, point) / std::numbers::pi;
    const double bearing = initialBearingDegrees(centre, point) * kRadiansPerDegree;
    return {radius * std::sin(bearing), radius * std::cos(bearing)};
}

std::optional<GeoPoint> azimuthalEquidistantInverse(GeoPoint centre, MapPoint position) {
    return AzimuthalEquidistantInverse(centre)(position);
}

// The bearing's sine and cosine are the position's own direction; at the
// centre, where it has none, any bearing gives the centre.
std::optional<GeoPoint> AzimuthalEquidistantInverse::operator()(MapPoint position) const {
    const double radius = std::hypot(position.x, position.y);
    if (!(radius <= 1.0)) {
        return std::nullopt;
    }
    if (radius == 0.0) return circles_.destination(0.0, 1.0, 0.0);
    return circles_.destination(position.x / radius, position.y / radius, radius * std::numbers::pi);
}

MapPoint equirectangularForward(GeoPoint point) {
    return {wrappedLongitude(point.longitude) / 180.0, point.latitude / 90.0};
}

std::optional<GeoPoint> equirectangularInverse(MapPoint position) {
    if (!(std::abs(position.x) <= 1.0 && std::abs(position.y) <= 1.0)) {
        return std::nullopt;
    }
    return GeoPoint{position.y * 90.0, wrappedLongitude(position.x * 180.0)};
}

}  // namespace tarvelo
