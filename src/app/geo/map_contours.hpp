// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map's MUF as lines and areas on the Earth: where it crosses given
// levels, and where it lies between them, for the GeoJSON of web maps.
//
// The grid's cell centres stop half a step short of the antimeridian and
// the poles, so the field is first carried out to them: the value on the
// antimeridian is the mean of the two columns either side of it, the same
// from the west and from the east, and each pole's row is the row next to
// it. A line that crosses the antimeridian therefore ends on it and goes on
// from the same point on the other side, and the areas cover the whole
// world between them. Between the cells the field is linear along each
// edge (marching squares, GDAL's contour generator), a saddle being split
// by the mean of its four corners, the same way every time, so that no two
// lines or rings cross. A cell without a value is left out, with the area
// around it.

#include <cstddef>
#include <vector>

#include "app/views/world_map.hpp"

namespace tarvelo {

struct LonLat {
    double longitude;  // east positive, -180 to 180
    double latitude;
};
using GeoLine = std::vector<LonLat>;  // a ring's last point is its first

// The outer ring first, counter-clockwise, then its holes, clockwise.
using GeoPolygon = std::vector<GeoLine>;

// At one hour of the map: the lines of each level, in the order given.
std::vector<std::vector<GeoLine>> mufIsolines(const WorldMap& map, std::size_t hour, const std::vector<float>& levels);

// At one hour of the map: for each level, in the order given (which must be
// rising), the areas where the MUF is at least that level and below the
// next one; the last level's have no upper bound.
std::vector<std::vector<GeoPolygon>> mufAreas(const WorldMap& map, std::size_t hour, const std::vector<float>& levels);

}  // namespace tarvelo
