// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MUF from one transmitter at many receiver points: what `path FROM POINT`
// gives on its rows, worked out for every point of a map at the hours asked
// for. The points are a plain list, so a grid of cell centres and a picture's
// pixels (each projected back to the Earth) are computed alike. Each point
// depends on nothing but its own inputs, so the list is split into contiguous
// blocks, one per thread, and the result is the same for any thread count.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/progress_count.hpp"
#include "geometry/range_bearing.hpp"
#include "prediction/path_day.hpp"
#include "prediction/work_threads.hpp"

namespace tarvelo {

struct PointMapWork {
    Position from;
    PathDate date;
    SolarActivity solar;
    std::vector<int> hourLabels;   // UTC hour labels 0 to 23, in the order wanted
    std::vector<Position> points;  // the receivers
    PathWay way = PathWay::shortPath;
    ProgressCount* progress = nullptr;  // counts each point once for every hour
};

// Range, bearing and MUFs by point, the MUFs by hour of the work. A point
// may have no value (on the long path, ends that give none): then it has
// neither range nor bearing nor MUF.
class PointMap {
public:
    // Every point without a value until it is set. The storage is left as it
    // comes, so that the threads that fill it are the first to touch it.
    PointMap(std::size_t hourCount, std::size_t pointCount);

    std::size_t hourCount() const { return hourCount_; }
    std::size_t pointCount() const { return pointCount_; }

    std::optional<RangeBearing> rangeBearing(std::size_t point) const;
    // In MHz, at the work's hour of that index.
    std::optional<float> muf(std::size_t hour, std::size_t point) const;

    // A point's values: its range and bearing, then each hour's MUF. Threads
    // may set different points at the same time.
    void setRangeBearing(std::size_t point, RangeBearing rangeBearing);
    void setMuf(std::size_t hour, std::size_t point, float muf);

private:
    std::size_t hourCount_;
    std::size_t pointCount_;
    std::vector<unsigned char> hasValue_;
    std::unique_ptr<RangeBearing[]> rangeBearings_;
    std::unique_ptr<float[]> mufs_;  // hour by hour, each in point order
};

// The 24 UTC hour labels in order.
std::vector<int> everyHourLabel();

// Runs on min(threads, points) threads, at least 1.
PointMap computePointMap(const PointMapWork& work, int threads);

}  // namespace tarvelo
