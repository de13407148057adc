// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/sweep.hpp"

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

}  // namespace

std::vector<PathDay> runSweep(const SweepWork& work) {
    std::vector<PathDay> rows;
    rows.reserve(work.destinations.size() * work.dates.size());
    for (const Position& to : work.destinations) {
        // The geometry of a destination is worked out once for all its dates.
        const RangeBearing rangeBearing = rangeBearingOfWay(work.from, to, work.way);
        for (std::size_t index = 0; index < work.dates.size(); ++index) {
            rows.push_back(predictPathDay(work.from, to, work.dates[index], work.solar[index], rangeBearing, work.way));
        }
    }
    return rows;
}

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
