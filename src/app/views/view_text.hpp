#pragma once
// The planning views as text for a terminal: a few header lines, then a
// grid of the 24 UTC hours across and the view's rows down.

#include <optional>
#include <string>
#include <vector>

#include "app/views/planning_view.hpp"

namespace tarvelo {

std::string viewText(const PlanningView& view);

// The lines above the grid, which the view's picture takes as its title:
// what the view shows, the path's ends, the date and the solar activity.
std::vector<std::string> viewHeading(const PlanningView& view);

// The lines that head a path's views and pictures: the title, the path's
// ends with their coordinates, then when, the solar activity, the range and
// the bearing of the path-day.
std::vector<std::string> pathHeading(const std::string& title, const Site& from, const Site& to,
                                     const std::string& when, const PathDay& day);

// "Jun" for 6.
std::string monthName(int month);

// "Jun 21".
std::string dateText(const PathDate& date);

// A site as "45.08N 93.42W", in the shortest decimals of its degrees.
std::string coordinatesText(const Site& site);

// What a site is called in the views: its label without trailing blanks or
// the report header's leading "From"/"To", or its coordinates when it has
// no label.
std::string placeName(const Site& site);

}  // namespace tarvelo
