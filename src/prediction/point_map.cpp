#include "prediction/point_map.hpp"

#include <algorithm>
#include <cstddef>
#include <thread>

namespace tarvelo {

namespace {

struct PointBlock {
    std::size_t begin;
    std::size_t end;
};

// Every value a path-day of `path FROM POINT` would hold for the point, from
// the same inputs and the same calls, so the two agree bit for bit.
void computeBlock(const PointMapWork& work, PointBlock block, PointMap& map) {
    const float month = static_cast<float>(work.date.month);
    const float day = static_cast<float>(work.date.day);
    for (std::size_t point = block.begin; point < block.end; ++point) {
        const Position to = work.points[point];
        map.rangeBearings[point] = computeRangeBearing(work.from.latitude, work.from.longitude, to.latitude, to.longitude);
        const PathMufInputs inputs = modelInputs(work.from, to, month, day, work.solar.sunspotNumber);
        for (std::size_t hour = 0; hour < work.hourLabels.size(); ++hour) {
            map.mufs[hour][point] = computePathMuf(inputs, modelHourOfLabel(work.hourLabels[hour]));
        }
    }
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
    PointMap map{std::vector<RangeBearing>(size),
                 std::vector<std::vector<PointMuf>>(work.hourLabels.size(), std::vector<PointMuf>(size))};
    const std::size_t blocks = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1,
                                                       std::max<std::size_t>(size, 1));
    if (blocks == 1) {
        computeBlock(work, {0, size}, map);
        return map;
    }
    // Each thread writes only its own block's elements, which the vectors
    // already hold, so no two threads touch the same value.
    std::vector<std::jthread> workers;
    workers.reserve(blocks);
    for (std::size_t block = 0; block < blocks; ++block) {
        workers.emplace_back([&work, &map, block, blocks, size] { computeBlock(work, blockOf(size, block, blocks), map); });
    }
    workers.clear();  // joins them all
    return map;
}

}  // namespace tarvelo
