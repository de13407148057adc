#include "app/sweep.hpp"

namespace tarvelo {

namespace {

constexpr int kMonthsPerYear = 12;

SweepDestination destinationOf(const Site& transmitter, const Site& receiver) {
    return {receiver,
            computeRangeBearing(transmitter.latitude, transmitter.longitude, receiver.latitude, receiver.longitude)};
}

}  // namespace

Sweep runSweep(const Site& transmitter, std::span<const Site> receivers, std::span<const SweepDate> dates,
               float sunspotNumber) {
    Sweep sweep{transmitter, sunspotNumber, {}, {}};
    sweep.destinations.reserve(receivers.size());
    sweep.rows.reserve(receivers.size() * dates.size());
    for (std::size_t index = 0; index < receivers.size(); ++index) {
        const Site& receiver = receivers[index];
        sweep.destinations.push_back(destinationOf(transmitter, receiver));
        for (const SweepDate& date : dates) {
            const PathMufInputs inputs = modelInputs(transmitter, receiver, static_cast<float>(date.month),
                                                     static_cast<float>(date.day), sunspotNumber);
            sweep.rows.push_back({index, date, computeDayTable(inputs)});
        }
    }
    return sweep;
}

std::vector<SweepDate> daysOfMonth(int month, int monthLength) {
    std::vector<SweepDate> dates;
    for (int day = 1; day <= monthLength; ++day) {
        dates.push_back({month, day});
    }
    return dates;
}

std::vector<SweepDate> monthsOnDay(int day) {
    std::vector<SweepDate> dates;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        dates.push_back({month, day});
    }
    return dates;
}

}  // namespace tarvelo
