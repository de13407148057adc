// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a map lies in a picture and how the Earth is laid on it: the
// projection from the picture back to the Earth gives the raster's points,
// and the one forward places the lines and marks over it.

#include <optional>

#include "geometry/map_projection.hpp"

namespace tarvelo {

// azimuthal: equidistant, centred on the transmitter, north up, the rim the
// antipode; world: equirectangular, 180 W to 180 E.
enum class MapProjection { azimuthal, world };

// Where one map lies in a picture, in pixels from the top left corner, on
// whole pixels, and how the Earth is laid on it.
struct MapFrame {
    MapProjection projection;
    GeoPoint centre;  // the transmitter, the azimuthal map's centre
    AzimuthalEquidistantInverse fromAzimuthal;  // about the centre
    int left;
    int top;
    int width;
    int height;

    struct PicturePoint {
        double x;
        double y;
    };
    // The point of the Earth under a place of the picture; none off the map.
    std::optional<GeoPoint> earthAt(double x, double y) const;
    PicturePoint pictureOf(GeoPoint point) const;
    PicturePoint pictureOf(MapPoint point) const;
};

}  // namespace tarvelo
