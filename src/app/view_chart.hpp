#pragma once
// The planning views as pictures: a heat map of the view's rows against the
// 24 UTC hours, titled with the view's heading.

#include "app/path_formats.hpp"
#include "app/planning_view.hpp"
#include "app/plot.hpp"

namespace tarvelo {

HeatMap viewChart(const PlanningView& view);

// One path's day: the MUF curve, with the FOT and local time as the
// columns ask, and the flag frequency of its case.
CurveChart pathChart(const PathPrediction& prediction, const HourColumns& columns);

}  // namespace tarvelo
