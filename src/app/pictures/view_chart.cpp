#include "app/pictures/view_chart.hpp"

#include "app/views/view_text.hpp"

namespace tarvelo {

HeatMap viewChart(const PlanningView& view) {
    HeatMap map{viewHeading(view), {}, {}, view.utcOffsetMinutes};
    if (view.kind == ViewKind::bands) {
        const DayTable& mufs = view.rows.front().mufs;
        for (const AmateurBand& band : view.bands) {
            map.rows.push_back({std::to_string(band.metres) + " m", mufs});
            map.bandMhz.push_back(band.lowerEdgeMhz);
        }
        return map;
    }
    for (std::size_t row = 0; row < view.rows.size(); ++row) {
        const std::string label = view.kind == ViewKind::sheet ? placeName(rowDestination(view, row))
                                                               : dateText(view.rows[row].date);
        map.rows.push_back({label, view.rows[row].mufs});
    }
    return map;
}

CurveChart pathChart(const PathDay& day, const Site& from, const Site& to, const HourColumns& columns) {
    return CurveChart{pathHeading("MUF by UTC hour", from, to, dateText(day.date), day), day.mufs, columns.fot,
                      columns.flag, columns.utcOffsetMinutes};
}

}  // namespace tarvelo
