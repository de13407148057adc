// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/sweep.hpp"

#include "prediction/work_threads.hpp"

namespace tarvelo {

namespace {

constexpr int kMonthsPerYear = 12;

PathDay predictPathDay(Position from, Position to, PathDate date, SolarActivity solar, RangeBearing rangeBearing,
                       PathWay way) {
    const PathMufInputs inputs = modelInputs(from, to, static_cast<float>(date.month), static_cast<float>(date.day),
                                             solar.sunspotNumber);
        // The sweep is given only ends that have the way it asks for.
    return {from, to, date, solar, rangeBearing, computeDayTableOfWay(inputs, way).value(), way};
}

// Rows [begin, end) of the sweep, each a path-day of its destination and date.
void sweepRows(const SweepWork& work, std::size_t begin, std::size_t end, std::vector<PathDay>& rows) {
    const std::size_t dateCount = work.dates.size();
    std::size_t cachedDestination = work.destinations.size();
    RangeBearing rangeBearing{};
    for (std::size_t row = begin; row < end; ++row) {
        const std::size_t destination = row / dateCount;
        const std::size_t date = row % dateCount;
        const Position to = work.destinations[destination];
        // The geometry of a destination is worked out once for all its dates in the block.
        if (destination != cachedDestination) {
            rangeBearing = rangeBearingOfWay(work.from, to, work.way);
            cachedDestination = destination;
        }
        rows[row] = predictPathDay(work.from, to, work.dates[date], work.solar[date], rangeBearing, work.way);
        advanceProgress(work.progress, 1);
    }
}

}  // namespace

std::vector<PathDay> runSweep(const SweepWork& work, int threads) {
    const std::size_t size = work.destinations.size() * work.dates.size();
    std::vector<PathDay> rows(size);
    expectProgress(work.progress, size);
    // Each thread writes only its own block of rows.
    forEachBlock(size, threads, [&work, &rows](IndexBlock block) { sweepRows(work, block.begin, block.end, rows); });
    return rows;
}

std::vector<PathDay> runSweep(const SweepWork& work) { return runSweep(work, 1); }

RangeBearing rangeBearingOfWay(Position from, Position to, PathWay way) {
    const RangeBearing shortPath = computeRangeBearing(from.latitude, from.longitude, to.latitude, to.longitude);
    switch (way) {
        case PathWay::longPath:
            return longPath(shortPath);
        case PathWay::shortPath:
            break;
    }
    return shortPath;
}

std::optional<NoLongPath> whyNoLongPath(Position from, Position to) {
    // The date and the sun play no part in the geometry.
    return whyNoLongPath(computeModelPath(modelInputs(from, to, 1.0f, 1.0f, 0.0f)));
}

std::vector<PathDate> daysOfMonth(int month, int monthLength) {
    std::vector<PathDate> dates;
    for (int day = 1; day <= monthLength; ++day) {
        dates.push_back({month, day});
    }
    return dates;
}

std::vector<PathDate> monthsOnDay(int day) {
    std::vector<PathDate> dates;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        dates.push_back({month, day});
    }
    return dates;
}

}  // namespace tarvelo
