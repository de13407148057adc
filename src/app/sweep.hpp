#pragma once
// The engine under every planning view: one path's 24 hourly MUFs for each
// of a set of destinations and dates, straight from the model, with the
// geometry of each destination worked out once.

#include <span>
#include <vector>

#include "dialogue/case_record.hpp"
#include "geometry/range_bearing.hpp"
#include "report/day_table.hpp"

namespace tarvelo {

struct SweepDate {
    int month;  // 1 to 12
    int day;    // 1 to the month's length
};

struct SweepDestination {
    Site site;
    RangeBearing rangeBearing;
};

struct SweepRow {
    std::size_t destination;  // index into Sweep::destinations
    SweepDate date;
    DayTable mufs;
};

struct Sweep {
    Site transmitter;
    float sunspotNumber;
    std::vector<SweepDestination> destinations;
    std::vector<SweepRow> rows;  // destination by destination, each in date order
};

Sweep runSweep(const Site& transmitter, std::span<const Site> receivers, std::span<const SweepDate> dates,
               float sunspotNumber);

// Every day of a month, the days counted by the given month lengths.
std::vector<SweepDate> daysOfMonth(int month, int monthLength);

// The twelve months, each on the same day.
std::vector<SweepDate> monthsOnDay(int day);

}  // namespace tarvelo
