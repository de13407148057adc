// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planning views as pictures: a heat map of the view's rows against the
// 24 UTC hours, titled with the view's heading.

#include "app/pictures/plot.hpp"
#include "app/views/planning_view.hpp"

namespace tarvelo {

HeatMap viewChart(const PlanningView& view);

// One path-day between the sites named: the MUF curve, with the flag
// frequency, the FOT and local time as the columns ask.
CurveChart pathChart(const PathDay& day, const Site& from, const Site& to, const HourColumns& columns);

}  // namespace tarvelo
