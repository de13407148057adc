// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planning views for other programs. CSV is long: one row per
// destination, day or month, band and hour, with path's columns first.
// JSON is one object: the path's data and an array of the view's rows.

#include <string>

#include "app/views/planning_view.hpp"

namespace tarvelo {

std::string viewCsv(const PlanningView& view);
std::string viewJson(const PlanningView& view);

}  // namespace tarvelo
