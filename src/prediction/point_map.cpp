// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/point_map.hpp"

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

// Points are counted in runs, so that the threads seldom meet on the counter.
constexpr std::size_t kPointsCountedAtOnce = 256;

// Every value a path-day of `path FROM POINT` would hold for the point, from
// the same inputs and the same calls, so the two agree bit for bit.
void computeBlock(const PointMapWork& work, IndexBlock block, PointMap& map) {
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

}  // namespace

std::vector<int> everyHourLabel() {
    std::vector<int> labels;
    for (int label = 0; label < kHoursPerDay; ++label) labels.push_back(label);
    return labels;
}

PointMap computePointMap(const PointMapWork& work, int threads) {
    const std::size_t size = work.points.size();
    PointMap map(work.hourLabels.size(), size);
    expectProgress(work.progress, size * work.hourLabels.size());
    // Each thread writes only its own block's points.
    forEachBlock(size, threads, [&work, &map](IndexBlock block) { computeBlock(work, block, map); });
    return map;
}

}  // namespace tarvelo
