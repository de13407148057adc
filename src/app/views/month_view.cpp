// SPDX-License-Identifier: GPL-3.0-or-later
// month: one path's MUFs on every day of a month.

#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

std::vector<std::string> monthHeading(const PlanningView& view) {
    return viewPathHeading(dateRowsTitle(view) + " by UTC hour, every day of a month", view,
                           "Every day of " + monthName(view.rows.front().date.month));
}

}  // namespace

const ViewDefinition kMonthView{
    "month",
    "Show one path's MUF on every day of a month, by hour.",
    "Locations take the forms that path takes. With --band each hour shows\n"
    "whether the band is good, open or closed, as in bands.\n"
    "\n"
    "Examples:\n"
    "  tarvelo month 5 --month 10 --ssn 100\n"
    "  tarvelo month 5 --band 10 --sfi 150  (this month)\n"
    "  tarvelo month FN31pr PM95 --month 3 --sfi 150 --plot march.png",
    ViewEnds::path,
    ViewDates::everyDayOfMonth,
    ViewRows::pathDays,
    "days",
    monthHeading,
    dateRowLabel,
    dateRowsText,
};

}  // namespace tarvelo
