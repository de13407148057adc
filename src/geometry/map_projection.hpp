// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two map projections, each as a forward function (point on the Earth to
// map) and its inverse (map to point on the Earth). A raster map runs the
// inverse on every pixel centre and the model at the point it gives, so the
// picture needs no interpolation and no clipping at the antimeridian or the
// antipode; the forward functions place outlines, rings, labels and marks.
//
// Map coordinates are normalised, x to the east (right) and y to the NORTH
// (up): a drawing surface with rows counting downwards flips y. Points on the
// Earth are GeoPoints, longitude east positive (great_circle.hpp).

#include <optional>

#include "geometry/great_circle.hpp"

namespace tarvelo {

struct MapPoint {
    double x;  // towards the east, right on the map
    double y;  // towards the north, up on the map
};

// Azimuthal equidistant centred on a point, north up: the distance from the
// centre is the great-circle distance divided by pi, so the map is the unit
// disc and the antipode is its rim; the angle from the y axis, clockwise, is
// the initial bearing from the centre. Range and bearing read straight off it.
MapPoint azimuthalEquidistantForward(GeoPoint centre, GeoPoint point);

// The point under a map position; none outside the unit disc. Every point of
// the rim is the antipode.
std::optional<GeoPoint> azimuthalEquidistantInverse(GeoPoint centre, MapPoint position);

// The same inverse for many positions about one centre, whose directions it
// works out once.
class AzimuthalEquidistantInverse {
public:
    explicit AzimuthalEquidistantInverse(GeoPoint centre) : circles_(centre) {}
    std::optional<GeoPoint> operator()(MapPoint position) const;

private:
    GreatCirclesFrom circles_;
};

// Equirectangular world map: x = longitude / 180 and y = latitude / 90, so
// the map is the square [-1, 1] x [-1, 1] (drawn twice as wide as high), from
// 180 W at the left to 180 E at the right and 90 N at the top. The longitude
// is first taken into [-180, 180), so 180 E itself lands on the left edge.
MapPoint equirectangularForward(GeoPoint point);

// The point under a map position, longitude in [-180, 180); none outside the
// square.
std::optional<GeoPoint> equirectangularInverse(MapPoint position);

}  // namespace tarvelo
