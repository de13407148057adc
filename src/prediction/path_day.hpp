#pragma once
// One path on one day: what was asked and what the model gives for it.
// Every output of a prediction, from `path` to the views' rows, is made of these.

#include <optional>

#include "geometry/range_bearing.hpp"
#include "prediction/day_table.hpp"
#include "prediction/position.hpp"

namespace tarvelo {

struct PathDate {
    int month;  // 1 to 12
    int day;    // 1 to the month's length
};

// The sunspot number the model takes, and the solar flux it was converted
// from when it was given as a flux.
struct SolarActivity {
    float sunspotNumber;
    std::optional<float> flux;
};

struct PathDay {
    Position from;
    Position to;
    PathDate date;
    SolarActivity solar;
    RangeBearing rangeBearing;  // from `from` to `to`, the short way
    DayTable mufs;
};

}  // namespace tarvelo
