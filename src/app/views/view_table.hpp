// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of views. A view is one entry here and one file of its own
// (views/bands_view.cpp, ...) that defines the entry: its command, its
// options, its heading, its rows' labels, its text and the name of its
// JSON array. The commands, the formats and the pictures read everything
// they need from the entry, and choose by its kinds below through
// exhaustive switches, so that a new kind that one of them does not handle
// fails to compile.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/planning_view.hpp"

namespace tarvelo {

// Where a view's paths go: one path, [FROM] TO; from [FROM] to each
// destination of the presets or of --to-file; or from [FROM] to every point
// of the Earth.
enum class ViewEnds { path, destinations, wholeEarth };

// The dates of a view's rows: --date; every day of --month; or --day of
// each month.
enum class ViewDates { oneDay, everyDayOfMonth, dayOfEachMonth };

// What a view's rows are: the amateur bands on one path-day (with
// --bands), the path-days themselves, or the rows of a map's points, from
// the north.
enum class ViewRows { bands, pathDays, mapPoints };

struct ViewDefinition {
    std::string_view name;         // the command
    std::string_view description;  // its line in the program's help
    std::string_view footer;       // the end of its help
    ViewEnds ends;
    ViewDates dates;
    ViewRows rows;
    std::string_view jsonArray;  // the name of the JSON array of its rows
    std::vector<std::string> (*heading)(const PlanningView& view);
    std::string (*rowLabel)(const PlanningView& view, std::size_t row);
    std::string (*text)(const PlanningView& view);
};

extern const ViewDefinition kBandsView;
extern const ViewDefinition kSheetView;
extern const ViewDefinition kMonthView;
extern const ViewDefinition kYearView;
extern const ViewDefinition kMapView;

// Every view, in the order of the program's help.
inline const std::array<const ViewDefinition*, 5> kViews = {&kBandsView, &kSheetView, &kMonthView, &kYearView,
                                                            &kMapView};

}  // namespace tarvelo
