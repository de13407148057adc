#pragma once
// The MUF from one transmitter at many receiver points: what `path FROM POINT`
// gives on its rows, worked out for every point of a map at the hours asked
// for. The points are a plain list, so a grid of cell centres and a picture's
// pixels (each projected back to the Earth) are computed alike. Each point
// depends on nothing but its own inputs, so the list is split into contiguous
// blocks, one per thread, and the result is the same for any thread count.

#include <optional>
#include <vector>

#include "geometry/range_bearing.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

struct PointMapWork {
    Position from;
    PathDate date;
    SolarActivity solar;
    std::vector<int> hourLabels;   // UTC hour labels 0 to 23, in the order wanted
    std::vector<Position> points;  // the receivers
};

// A point's MUF in MHz at one hour; empty where the prediction has no value.
using PointMuf = std::optional<float>;

struct PointMap {
    std::vector<RangeBearing> rangeBearings;    // by point, the short way from the transmitter
    std::vector<std::vector<PointMuf>> mufs;    // by hour of the work, then by point
};

// The threads a machine can run at once, at least 1.
int everyCore();

// The 24 UTC hour labels in order.
std::vector<int> everyHourLabel();

// Runs on min(threads, points) threads, at least 1.
PointMap computePointMap(const PointMapWork& work, int threads);

}  // namespace tarvelo
