// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/view_chart.hpp"

#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

HeatMap viewChart(const PlanningView& view) {
    HeatMap map{viewHeading(view), {}, {}, view.utcOffsetMinutes};
    switch (view.definition->rows) {
        case ViewRows::bands:
            for (std::size_t row = 0; row < bandRowCount(view); ++row) {
                map.rows.push_back({viewRowLabel(view, row), dayOfBandRow(view, row).mufs});
                map.bands.push_back(bandOfRow(view, row));
            }
            break;
        case ViewRows::mapPoints:  // the map's picture is not a heat map
            break;
        case ViewRows::pathDays:
            if (view.bands.empty()) {
                for (std::size_t row = 0; row < view.rows.size(); ++row)
                    map.rows.push_back({viewRowLabel(view, row), view.rows[row].mufs});
                break;
            }
            // A block of the dates for each band of --band.
            for (const AmateurBand& band : view.bands) {
                for (std::size_t row = 0; row < view.rows.size(); ++row) {
                    const std::string lead = view.bands.size() > 1 ? std::to_string(band.metres) + " m " : "";
                    map.rows.push_back({lead + viewRowLabel(view, row), view.rows[row].mufs});
                    map.bands.push_back(band);
                }
            }
            break;
    }
    return map;
}

CurveChart pathChart(const PathDay& day, const Site& from, const Site& to, const HourColumns& columns) {
    return CurveChart{pathHeading("MUF by UTC hour", from, to, dateText(day.date), day), day.mufs, columns.fot,
                      columns.flag, columns.utcOffsetMinutes, "MUF", std::nullopt};
}

}  // namespace tarvelo
