// SPDX-License-Identifier: GPL-3.0-or-later
// year: one path's MUFs on one day of each month.

#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

std::vector<std::string> yearHeading(const PlanningView& view) {
    return viewPathHeading(dateRowsTitle(view) + " by UTC hour through the year", view,
                           "Day " + std::to_string(view.rows.front().date.day) + " of each month");
}

}  // namespace

const ViewDefinition kYearView{
    "year",
    "Show one path's MUF on one day of each month, by hour.",
    "Locations take the forms that path takes. With --band each hour shows\n"
    "whether the band is good, open or closed, as in bands.\n"
    "\n"
    "Examples:\n"
    "  tarvelo year 5 --ssn 100\n"
    "  tarvelo year FN31pr JO01 --day 1 --sfi 150 --format json\n"
    "  tarvelo year 5 --solar predicted-solar-cycle.json  (each month's own flux)",
    ViewEnds::path,
    ViewDates::dayOfEachMonth,
    ViewRows::pathDays,
    "months",
    yearHeading,
    dateRowLabel,
    dateRowsText,
};

}  // namespace tarvelo
