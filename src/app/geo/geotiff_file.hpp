// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map's MUF as a GeoTIFF for geographic programs: the grid's cells as
// pixels, float32 MHz, in latitude and longitude on WGS 84 (EPSG:4326),
// the whole world from 180 W and 90 N, one band per hour of the map, NaN
// (also the nodata value) where a point has none.

#include <string>

#include "app/views/world_map.hpp"

namespace tarvelo {

// The file's bytes; raises a runtime_error when GDAL cannot make it.
std::string geoTiffOf(const WorldMap& map);

}  // namespace tarvelo
