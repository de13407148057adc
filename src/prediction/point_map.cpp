// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/point_map.hpp"

#include <algorithm>
#include <thread>

#include "prediction/sweep.hpp"

namespace tarvelo {

PointMap::PointMap(std::size_t hourCount, std::size_t pointCount)
    : hourCount_(hourCount),
      pointCount_(pointCount),
      hasValue_(pointCount, 0),
      rangeBearings_(std::make_unique_for_overwrite<RangeBearing[]>(pointCount)),
      mufs_(std::make_unique_for_overwrite<float[]>(hourCount * pointCount)) {}

std::optional<RangeBearing> PointMap::rangeBearing(std::size_t point) const {
    if (hasValue_[point] == 0) return std::nullopt;
    return rangeBearings_[point];
}

std::optional<float> PointMap::muf(std::size_t hour, std::size_t point) const {
    if (hasValue_[point] == 0) return std::nullopt;
    return mufs_[(hour * pointCount_) + point];
}

void PointMap::setRangeBearing(std::size_t point, RangeBearing rangeBearing) {
    rangeBearings_[point] = rangeBearing;
    hasValue_[point] = 1;
}

void PointMap::setMuf(std::size_t hour, std::size_t point, float muf) { mufs_[(hour * pointCount_) + point] = muf; }

namespace {

struct PointBlock {
    std::size_t begin;
    std::size_t end;
};

// Points are counted in runs, so that the threads seldom meet on the counter.
constexpr std::size_t kPointsCountedAtOnce = 256;

// Every value a path-day of `path FROM POINT` would hold for the point, from
// the same inputs and the same calls, so the two agree bit for bit.
void computeBlock(const PointMapWork& work, PointBlock block, PointMap& map) {
    const float month = static_cast<float>(work.date.month);
    const float day = static_cast<float>(work.date.day);
    for (std::size_t point = block.begin; point < block.end; ++point) {
        if ((point - block.begin) % kPointsCountedAtOnce == kPointsCountedAtOnce - 1) {
            advanceProgress(work.progress, kPointsCountedAtOnce * work.hourLabels.size());
        }
        const Position to = work.points[point];
        if (work.way == PathWay::longPath && whyNoLongPath(work.from, to)) continue;
        map.setRangeBearing(point, rangeBearingOfWay(work.from, to, work.way));
        const PathMufInputs inputs = modelInputs(work.from, to, month, day, work.solar.sunspotNumber);
        for (std::size_t hour = 0; hour < work.hourLabels.size(); ++hour) {
            map.setMuf(hour, point, computeMufOfWay(inputs, work.way, modelHourOfLabel(work.hourLabels[hour])).value());
        }
    }
    advanceProgress(work.progress, ((block.end - block.begin) % kPointsCountedAtOnce) * work.hourLabels.size());
}

// Block b of n covers points [size * b / n, size * (b + 1) / n).
PointBlock blockOf(std::size_t size, std::size_t block, std::size_t blocks) {
    return {size * block / blocks, size * (block + 1) / blocks};
}

}  // namespace

int everyCore() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::vector<int> everyHourLabel() {
    std::vector<int> labels;
    for (int label = 0; label < kHoursPerDay; ++label) labels.push_back(label);
    return labels;
}

PointMap computePointMap(const PointMapWork& work, int threads) {
    const std::size_t size = work.points.size();
    PointMap map(work.hourLabels.size(), size);
    expectProgress(work.progress, size * work.hourLabels.size());
    const std::size_t blocks =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, std::max<std::size_t>(size, 1));
    if (blocks == 1) {
        computeBlock(work, {0, size}, map);
        return map;
    }
    // Each thread writes only its own block's points.
    std::vector<std::jthread> workers;
    workers.reserve(blocks);
    for (std::size_t block = 0; block < blocks; ++block) {
        workers.emplace_back(
            [&work, &map, block, blocks, size] { computeBlock(work, blockOf(size, block, blocks), map); });
    }
    workers.clear();  // joins them all
    return map;
}

}  // namespace tarvelo
