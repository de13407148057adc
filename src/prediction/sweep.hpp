// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine under `path` and every planning view: the path-days of one
// transmitter to a list of destinations on a list of dates, straight from
// the model. Each path-day depends on nothing but its own inputs, so the
// rows may be worked out in any order, or side by side, and still come
// back in the order of the work.

#include <optional>
#include <vector>

#include "base/progress_count.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

struct SweepWork {
    Position from;
    std::vector<Position> destinations;
    std::vector<PathDate> dates;
    // The activity on each date, in the same order: a year's months may
    // each have their own.
    std::vector<SolarActivity> solar;
    PathWay way = PathWay::shortPath;
    ProgressCount* progress = nullptr;  // counts each path-day once
};

// The range and bearing of the path the way asked for.
RangeBearing rangeBearingOfWay(Position from, Position to, PathWay way);

// Why the ends have no long path; nothing when they have one. A long-path
// sweep takes only destinations that have one.
[[nodiscard]] std::optional<NoLongPath> whyNoLongPath(Position from, Position to);

// Destination by destination, each in date order: row r is destination
// r / dates.size() on date r % dates.size().
std::vector<PathDay> runSweep(const SweepWork& work);
// The same rows on min(threads, rows) threads, each working out a contiguous
// block of them: the result is the same for any thread count.
std::vector<PathDay> runSweep(const SweepWork& work, int threads);

// Every day of a month of the given length.
std::vector<PathDate> daysOfMonth(int month, int monthLength);

// The twelve months, each on the same day.
std::vector<PathDate> monthsOnDay(int day);

}  // namespace tarvelo
