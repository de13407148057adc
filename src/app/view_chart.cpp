#include "app/view_chart.hpp"

#include "app/view_text.hpp"

namespace tarvelo {

namespace {

std::string rowLabel(const PlanningView& view, const SweepRow& row) {
    if (view.kind == ViewKind::sheet) return placeName(view.sweep.destinations[row.destination].site);
    return monthName(row.date.month) + " " + std::to_string(row.date.day);
}

}  // namespace

HeatMap viewChart(const PlanningView& view) {
    HeatMap map{viewHeading(view), {}, {}, view.utcOffsetMinutes};
    if (view.kind == ViewKind::bands) {
        const DayTable& mufs = view.sweep.rows.front().mufs;
        for (const AmateurBand& band : view.bands) {
            map.rows.push_back({std::to_string(band.metres) + " m", mufs});
            map.bandMhz.push_back(band.lowerEdgeMhz);
        }
        return map;
    }
    for (const SweepRow& row : view.sweep.rows) map.rows.push_back({rowLabel(view, row), row.mufs});
    return map;
}

CurveChart pathChart(const PathPrediction& prediction, const HourColumns& columns) {
    const CaseRecord& record = prediction.record;
    const std::string when =
        monthName(static_cast<int>(record.month)) + " " + std::to_string(static_cast<int>(record.day));
    return CurveChart{pathHeading("MUF by UTC hour", {record.transmitter, record.receiver, when, record.sunspotNumber,
                                                      prediction.flux, prediction.path}),
                      prediction.mufs, columns.fot,
                      record.flagOn ? std::optional<float>(record.flagFrequency) : std::nullopt,
                      columns.utcOffsetMinutes};
}

}  // namespace tarvelo
