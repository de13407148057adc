#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

constexpr int kMonthsPerYear = 12;

PathDay predictPathDay(Position from, Position to, PathDate date, SolarActivity solar, RangeBearing rangeBearing) {
    const PathMufInputs inputs = modelInputs(from, to, static_cast<float>(date.month), static_cast<float>(date.day),
                                             solar.sunspotNumber);
    return {from, to, date, solar, rangeBearing, computeDayTable(inputs)};
}

}  // namespace

std::vector<PathDay> runSweep(const SweepWork& work) {
    std::vector<PathDay> rows;
    rows.reserve(work.destinations.size() * work.dates.size());
    for (const Position& to : work.destinations) {
        // The geometry of a destination is worked out once for all its dates.
        const RangeBearing rangeBearing =
            computeRangeBearing(work.from.latitude, work.from.longitude, to.latitude, to.longitude);
        for (const PathDate& date : work.dates) {
            rows.push_back(predictPathDay(work.from, to, date, work.solar, rangeBearing));
        }
    }
    return rows;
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
