// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/land_outline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvelo {
namespace {

struct Edge {
    GeoPoint from;
    GeoPoint to;
};

// Whether the edge crosses the meridian of `longitude` north of `latitude`.
// Only edges that reach the meridian's band come here, so ends on either side
// of it mean a crossing of that meridian, not of the opposite one. The test is
// half-open (a vertex on the meridian counts as east of it), so a ring that
// passes through a vertex there is counted once, not twice.
bool crossesMeridianNorthOf(const Edge& edge, double latitude, double longitude) {
    if (edge.from.latitude <= latitude && edge.to.latitude <= latitude) {
        return false;
    }
    double fromEast = wrappedLongitude(edge.from.longitude - longitude);
    double toEast = wrappedLongitude(edge.to.longitude - longitude);
    if ((fromEast < 0.0) == (toEast < 0.0)) {
        return false;
    }
    double crossingLatitude =
        edge.from.latitude + (edge.to.latitude - edge.from.latitude) * (fromEast / (fromEast - toEast));
    return crossingLatitude > latitude;
}

// The edges sorted into quarter-degree bands of longitude, so that a point
// meets some twenty edges instead of all five thousand.
constexpr int kBandsPerDegree = 4;
constexpr int kBands = 360 * kBandsPerDegree;

// Band 0 starts at -180 degrees; the numbers go on round the globe.
int wrappedBand(int band) { return (band % kBands + kBands) % kBands; }

int unwrappedBandOf(double longitude) {
    return static_cast<int>(std::floor((longitude + 180.0) * kBandsPerDegree));
}

int bandOf(double longitude) { return wrappedBand(unwrappedBandOf(longitude)); }

std::vector<std::vector<Edge>> edgesByBand() {
    std::vector<std::vector<Edge>> bands(kBands);
    for (LandRing ring : landRings()) {
        for (std::size_t i = 1; i < ring.size(); ++i) {
            Edge edge{ring[i - 1], ring[i]};
            double end = edge.from.longitude + wrappedLongitude(edge.to.longitude - edge.from.longitude);
            double west = std::min(edge.from.longitude, end);
            double east = std::max(edge.from.longitude, end);
            // A band to spare on either side, so that rounding where an edge
            // ends on a band's boundary never leaves it out.
            int lastBand = unwrappedBandOf(east) + 1;
            for (int band = unwrappedBandOf(west) - 1; band <= lastBand; ++band) {
                bands[wrappedBand(band)].push_back(edge);
            }
        }
    }
    return bands;
}

}  // namespace

// The ray runs north along the point's meridian to the North Pole. The pole
// is in the Arctic Ocean, inside no ring, so an odd number of crossings means
// land. Antarctica's ring, which circles the South Pole, crosses every
// meridian once: points south of its coast see one crossing, points north of
// it none.
bool isOnLand(double latitude, double longitude) {
    static const std::vector<std::vector<Edge>> bands = edgesByBand();
    bool onLand = false;
    for (const Edge& edge : bands[bandOf(wrappedLongitude(longitude))]) {
        if (crossesMeridianNorthOf(edge, latitude, longitude)) {
            onLand = !onLand;
        }
    }
    return onLand;
}

}  // namespace tarvelo
