// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map for web maps and geographic programs: an RFC 7946 GeoJSON
// FeatureCollection on WGS 84, longitudes -180 to 180. For each hour of the
// map and each level of its request, a Feature whose MultiLineString is the
// MUF's isoline at that level; with a band, a Feature each for where the
// band is good and where it is open, MultiPolygons with their holes. Each
// Feature's properties: mhz (the level, or the band's lower edge), band
// (the band whose lower edge the level is, else null), utc_hour, from and
// date, and for an area its state.

#include <string>

#include "app/views/planning_view.hpp"

namespace tarvelo {

std::string mapGeoJson(const PlanningView& view);

}  // namespace tarvelo
