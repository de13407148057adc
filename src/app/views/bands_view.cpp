// SPDX-License-Identifier: GPL-3.0-or-later
// bands: one path on one day, by amateur band: whether each band is open,
// and good, hour by hour.

#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

std::vector<std::string> bandsHeading(const PlanningView& view) {
    return viewPathHeading("Amateur bands by UTC hour", view, dateText(view.rows.front().date));
}

// "SP" or "LP" after a band's name when both ways are shown.
std::string wayMark(PathWay way) {
    switch (way) {
        case PathWay::longPath:
            return " LP";
        case PathWay::shortPath:
            break;
    }
    return " SP";
}

// The row of a band, highest frequency first, once for each way shown.
std::string bandLabel(const PlanningView& view, std::size_t row) {
    const std::size_t ways = view.rows.size();
    const std::string name = std::to_string(bandOfRow(view, row).metres) + " m";
    return ways > 1 ? name + wayMark(dayOfBandRow(view, row).way) : name;
}

std::string bandsText(const PlanningView& view) {
    std::vector<GridRow> rows;
    for (std::size_t index = 0; index < bandRowCount(view); ++index) {
        const PathDay& day = dayOfBandRow(view, index);
        GridRow row{bandLabel(view, index), {}};
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            row.cells[static_cast<std::size_t>(hour)] =
                bandMark(bandOfRow(view, index), day.mufs[static_cast<std::size_t>(hour)]);
        }
        rows.push_back(std::move(row));
    }
    return gridViewText(view, "UTC", rows, "\n" + bandLegend() + offsetLine(view));
}

}  // namespace

const ViewDefinition kBandsView{
    "bands",
    "Show the amateur bands open on one path, hour by hour.",
    "A band is open in an hour when its lower edge is at or below the MUF, and\n"
    "good when it is at or below the FOT, 0.85 x MUF: the frequency that works on\n"
    "most days of the month. Locations take the forms that path takes.\n"
    "\n"
    "Examples:\n"
    "  tarvelo bands 5 --date 6-21 --ssn 100\n"
    "  tarvelo bands FN31pr JO01 --sfi 150 --bands 20,15,10 --tz -05:00\n"
    "  tarvelo bands 5 --ssn 100 --bands 20,15 --both\n"
    "  tarvelo bands FN31 --solar predicted-solar-cycle.json --date 2027-03-15",
    ViewEnds::path,
    ViewDates::oneDay,
    ViewRows::bands,
    "bands",
    bandsHeading,
    bandLabel,
    bandsText,
};

}  // namespace tarvelo
