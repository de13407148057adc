// SPDX-License-Identifier: GPL-3.0-or-later
// sheet: one day's MUFs from one place to every destination at once.

#include <algorithm>

#include "app/inputs/text_checks.hpp"
#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

std::vector<std::string> sheetHeading(const PlanningView& view) {
    const PathDay& first = view.rows.front();
    return {"MUF by UTC hour to each destination" + wayTitle(first.way), endLine("From: ", view.transmitter),
            dateText(first.date) + ", " + solarText(first.solar)};
}

std::string destinationName(const PlanningView& view, std::size_t row) {
    return placeName(rowDestination(view, row));
}

std::string sheetText(const PlanningView& view) {
    std::size_t nameWidth = std::string_view("Destination").size();
    for (const Site& destination : view.destinations) {
        nameWidth = std::max(nameWidth, displayWidth(placeName(destination)));
    }
    std::vector<GridRow> rows;
    for (std::size_t index = 0; index < view.rows.size(); ++index) {
        const PathDay& day = view.rows[index];
        const std::string label = padRight(destinationName(view, index), nameWidth) +
                                  padLeft(wholeText(day.rangeBearing.rangeMiles), 7) +
                                  padLeft(wholeText(day.rangeBearing.bearingDegrees), 8) + "  ";
        rows.push_back(mufRow(view, label, day));
    }
    return gridViewText(view, padRight("Destination", nameWidth) + "  Miles Bearing  UTC", rows, mufLegend(view));
}

}  // namespace

const ViewDefinition kSheetView{
    "sheet",
    "Show the MUF hour by hour to every destination at once.",
    "The file has one location per line in any form that path takes, optionally\n"
    "followed by a label; \"#\" starts a comment. The text is wider than 80\n"
    "columns.\n"
    "\n"
    "Examples:\n"
    "  tarvelo sheet --date 6-21 --ssn 100\n"
    "  tarvelo sheet FN31pr --to-file dx.txt --sfi 150 --format csv",
    ViewEnds::destinations,
    ViewDates::oneDay,
    ViewRows::pathDays,
    "destinations",
    sheetHeading,
    destinationName,
    sheetText,
};

}  // namespace tarvelo
