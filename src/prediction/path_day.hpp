// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One path on one day: what was asked and what the model gives for it.
// Every output of a prediction, from `path` to the views' rows, is made of these.

#include <compare>
#include <optional>

#include "geometry/range_bearing.hpp"
#include "prediction/day_table.hpp"
#include "prediction/position.hpp"

namespace tarvelo {

struct PathDate {
    int month;  // 1 to 12
    int day;    // 1 to the month's length
};

// A calendar month of a particular year, which the published solar tables
// go by.
struct YearMonth {
    int year;
    int month;  // 1 to 12
    auto operator<=>(const YearMonth&) const = default;
};

// The two published tables of the solar cycle: one of predictions, one of
// what was observed.
enum class SolarSource { predicted, observed };

// The table and the month that a solar value was read from.
struct PublishedSolar {
    SolarSource source;
    YearMonth month;
    bool operator==(const PublishedSolar&) const = default;
};

// The sunspot number the model takes, the solar flux it was converted from
// when it was given as a flux, and where that flux was read when it came
// from a published table.
struct SolarActivity {
    float sunspotNumber;
    std::optional<float> flux;
    std::optional<PublishedSolar> published = std::nullopt;
};

struct PathDay {
    Position from;
    Position to;
    PathDate date;
    SolarActivity solar;
    RangeBearing rangeBearing;  // from `from` to `to`, the way of the path-day
    DayTable mufs;
    PathWay way = PathWay::shortPath;
};

}  // namespace tarvelo
