// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One day's 24 MUFs of a path, by the report's UTC hour labels: the table the
// report draws and every other output of a prediction reads.

#include <array>
#include <optional>

#include "model/path_muf.hpp"
#include "prediction/position.hpp"

namespace tarvelo {

inline constexpr int kHoursPerDay = 24;

// MUFs in MHz, indexed by the UTC hour label 0 to 23.
using DayTable = std::array<float, kHoursPerDay>;

// The row labelled n shows the model's hour n - 1; the row labelled 0 shows hour 23.
float modelHourOfLabel(int label);

// The model's inputs for a path between two positions on a date, with the
// sunspot number. The month and day keep any fraction they were given.
PathMufInputs modelInputs(Position transmitter, Position receiver, float month, float day, float sunspotNumber);

DayTable computeDayTable(const PathMufInputs& inputs);

// The same for the long path; none for ends that give no long path, for
// which whyNoLongPath gives the reason.
[[nodiscard]] std::optional<DayTable> computeLongPathDayTable(const PathMufInputs& inputs);

// Which way round the great circle a path goes: the short way, or the long
// way, with both antennas turned 180 degrees.
enum class PathWay { shortPath, longPath };

// The table or one hour's MUF of the path the way asked for; none for the
// long path of ends that give none.
[[nodiscard]] std::optional<DayTable> computeDayTableOfWay(const PathMufInputs& inputs, PathWay way);
[[nodiscard]] std::optional<float> computeMufOfWay(const PathMufInputs& inputs, PathWay way, float hour);

}  // namespace tarvelo
