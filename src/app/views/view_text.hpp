// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planning views as text for a terminal: a few header lines, then a
// grid of the 24 UTC hours across and the view's rows down. The pieces
// below are what the views' own files build their text from.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/views/planning_view.hpp"

namespace tarvelo {

std::string viewText(const PlanningView& view);

// The lines above the grid, which the view's picture takes as its title:
// what the view shows, the path's ends, the date and the solar activity.
std::vector<std::string> viewHeading(const PlanningView& view);

// A row's name in the view's picture and the view's CSV.
std::string viewRowLabel(const PlanningView& view, std::size_t row);

// pathHeading of the view's one path, on its first row; with both ways, a
// line of the long path's range under it.
std::vector<std::string> viewPathHeading(const std::string& title, const PlanningView& view, const std::string& when);

// "From: " or "To:   " and the site's name and coordinates.
std::string endLine(const std::string& heading, const Site& site);

// "SSN 100", "SSN 95.2 (SFI 150)", or for a flux from the published tables
// "SSN 95.2, SFI 150 (predicted for 2027-03)".
std::string solarText(const SolarActivity& solar);

// Whether the rows differ in their solar activity, as the months of a year
// do when each has its own value from the published tables.
bool hasSolarOfEachRow(const PlanningView& view);

struct GridRow {
    std::string label;
    std::array<std::string, kHoursPerDay> cells;
};

// The header lines, an empty line, the grid of a line of UTC hours (and
// one of local hours) over the rows, then the legend. Every hour's column
// is as wide as its widest cell plus one blank.
std::string gridViewText(const PlanningView& view, const std::string& gridHeading, const std::vector<GridRow>& rows,
                         const std::string& legend);

// Each hour's MUF in whole MHz, or "." for an hour below the flag frequency.
GridRow mufRow(const PlanningView& view, std::string label, const PathDay& day);

// The text of a view whose rows are dates of one path: "Jun 21" and its
// MUFs; and such a row's label, "Jun 21".
// With bands (month and year's --band), the marks of each band instead,
// a block of rows for each.
std::string dateRowsText(const PlanningView& view);
// What such a view shows: "MUF", "The 10 m band", "The 20 m and 10 m bands".
std::string dateRowsTitle(const PlanningView& view);
std::string dateRowLabel(const PlanningView& view, std::size_t row);

// A band in an hour of that MUF: "#" good, "+" open, "." closed; and the
// lines that say so.
char bandMark(const AmateurBand& band, float muf);
std::string bandLegend();

// What the MUF cells mean, and the local time's offset.
std::string mufLegend(const PlanningView& view);

// "Local is UTC-05:00." and a line end, or nothing without local time.
std::string offsetLine(const PlanningView& view);

// The columns that the text takes in a terminal: 2 for each wide character
// (東), 0 for a combining one, 1 for any other and for a byte that is no
// UTF-8.
std::size_t displayWidth(std::string_view text);

// Padded with blanks to the display width, so that labels in any script line
// up.
std::string padRight(const std::string& text, std::size_t width);
std::string padLeft(const std::string& text, std::size_t width);

// A number as the views print it: rounded to a whole number as the report
// rounds its fields.
std::string wholeText(float value);

// The lines that head a path's views and pictures: the title (which says
// when the path is the long one), the path's ends with their coordinates,
// then when, the solar activity, the range and the bearing of the path-day.
std::vector<std::string> pathHeading(const std::string& title, const Site& from, const Site& to,
                                     const std::string& when, const PathDay& day);

// ", long path" after a title of the long path, nothing for the short.
std::string wayTitle(PathWay way);

// Whether the view's rows hold the short and the long path side by side.
bool showsBothWays(const PlanningView& view);

// "range 5914 mi (9517 km), bearing 319 degrees".
std::string rangeText(const RangeBearing& rangeBearing);

// "Long path: range 19000 mi (30578 km), bearing 139 degrees".
std::string longPathRangeLine(const RangeBearing& longPath);

// "Jun" for 6.
std::string monthName(int month);

// "Jun 21".
std::string dateText(const PathDate& date);

// A site as "45.08N 93.42W", in the shortest decimals of its degrees.
std::string coordinatesText(const Site& site);

// What a site is called in the views: its name without trailing blanks, or
// its coordinates when it has none.
std::string placeName(const Site& site);

}  // namespace tarvelo
