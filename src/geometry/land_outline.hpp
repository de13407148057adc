// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The world's coastlines for drawing maps: Natural Earth's 1:110m land, built
// into the program (data/land/ holds the source and its notice).
//
// Points are GeoPoints (great_circle.hpp): degrees, latitude north positive
// and longitude EAST positive, as in the data and in the maps' projections.
// The model's own sites are west positive: convert them with eastLongitude()
// before asking isOnLand. This is drawing geometry, in double precision; the
// model never uses it.

#include <span>

#include "geometry/great_circle.hpp"

namespace tarvelo {

// A ring is a closed line of vertices, longitudes from -180 to 180: its
// last vertex repeats its first. Each edge is straight in longitude and
// latitude and runs the short way round: where two consecutive longitudes
// differ by more than 180 degrees, the edge crosses the 180th meridian (a few
// islands there, and the land at the Bering Strait, have such edges).
// Antarctica's ring runs once round the South Pole along its coast and closes
// across that meridian; it never goes to the pole, so a world map that fills
// land closes it along the bottom.
using LandRing = std::span<const GeoPoint>;

// Every ring of the outline, outer coasts and the shores of inland seas
// alike, unordered: land is where a point lies inside an odd number of them.
std::span<const LandRing> landRings();

// Whether a point, in degrees (north and EAST positive), lies on land by that
// even-odd rule. Either pole is fine; longitudes outside -180 to 180 wrap.
bool isOnLand(double latitude, double longitude);

}  // namespace tarvelo
