#pragma once
// The planning views as text for a terminal: a few header lines, then a
// grid of the 24 UTC hours across and the view's rows down.

#include <optional>
#include <string>
#include <vector>

#include "app/planning_view.hpp"
#include "geometry/range_bearing.hpp"

namespace tarvelo {

std::string viewText(const PlanningView& view);

// The lines above the grid, which the view's picture takes as its title:
// what the view shows, the path's ends, the date and the solar activity.
std::vector<std::string> viewHeading(const PlanningView& view);

// One path, for the lines that head its views and pictures.
struct HeadingPath {
    const Site& from;
    const Site& to;
    std::string when;
    float sunspotNumber;
    std::optional<float> flux;
    RangeBearing rangeBearing;
};

// The title, the path's ends with their coordinates, then when, the solar
// activity, the range and the bearing.
std::vector<std::string> pathHeading(const std::string& title, const HeadingPath& path);

// "Jun" for 6.
std::string monthName(int month);

// A site as "45.08N 93.42W", in the shortest decimals of its degrees.
std::string coordinatesText(const Site& site);

// What a site is called in the views: its label without trailing blanks or
// the report header's leading "From"/"To", or its coordinates when it has
// no label.
std::string placeName(const Site& site);

}  // namespace tarvelo
