// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/map_frame.hpp"

namespace tarvelo {

std::optional<GeoPoint> MapFrame::earthAt(double x, double y) const {
    const MapPoint point{2.0 * (x - left) / width - 1.0, 1.0 - 2.0 * (y - top) / height};
    if (projection == MapProjection::azimuthal) return fromAzimuthal(point);
    return equirectangularInverse(point);
}

MapFrame::PicturePoint MapFrame::pictureOf(MapPoint point) const {
    return {left + (point.x + 1.0) * width / 2.0, top + (1.0 - point.y) * height / 2.0};
}

MapFrame::PicturePoint MapFrame::pictureOf(GeoPoint point) const {
    if (projection == MapProjection::azimuthal) return pictureOf(azimuthalEquidistantForward(centre, point));
    return pictureOf(equirectangularForward(point));
}

}  // namespace tarvelo
