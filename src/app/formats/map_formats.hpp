// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map view for other programs. CSV is long: one row per hour and point,
// hour by hour, each hour's points from the north-west corner, row by row.
// JSON is one object: the grid's latitudes and longitudes, the range and
// bearing of each point as rows of the grid, and each hour's MUFs the same
// way with the point where the sun then stands overhead. Coordinates are
// north and east positive; a point without a value is an empty field or null.

#include <string>

#include "app/views/planning_view.hpp"

namespace tarvelo {

std::string mapCsv(const PlanningView& view);
std::string mapJson(const PlanningView& view);

}  // namespace tarvelo
