#include "app/formats/view_formats.hpp"

#include "app/formats/hour_fields.hpp"
#include "app/inputs/number_text.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

HourColumns hourColumns(const PlanningView& view) { return {view.flag, view.fot, view.utcOffsetMinutes}; }

// A text column: quoted, with any quote doubled, so that commas and quotes
// in a label stay inside it.
std::string csvText(const std::string& text) {
    std::string quoted = "\"";
    for (const char letter : text) quoted += letter == '"' ? std::string("\"\"") : std::string(1, letter);
    return quoted + "\"";
}

std::string bandsCsv(const PlanningView& view) {
    const HourColumns columns = hourColumns(view);
    const PathDay& row = view.rows.front();
    const std::string dayColumns = pathDayColumns(row);
    std::string csv = hourlyCsvHeader(columns) + ",band_m,band_mhz,open,good\n";
    for (const AmateurBand& band : view.bands) {
        const std::string bandColumns = "," + std::to_string(band.metres) + "," + shortestDecimal(band.lowerEdgeMhz);
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const float muf = row.mufs[static_cast<std::size_t>(hour)];
            const BandState state = bandState(band, muf);
            appendHourCsv(csv, hour, muf, dayColumns, columns);
            csv += bandColumns;
            csv += state == BandState::closed ? ",0" : ",1";
            csv += state == BandState::good ? ",1\n" : ",0\n";
        }
    }
    return csv;
}

// Sheet, month and year: one row per hour of each sweep row. The columns
// that stay the same through a day are written once per day.
std::string sweepCsv(const PlanningView& view) {
    const HourColumns columns = hourColumns(view);
    const bool sheet = view.kind == ViewKind::sheet;
    std::string csv = hourlyCsvHeader(columns) + (sheet ? ",dest\n" : "\n");
    for (std::size_t index = 0; index < view.rows.size(); ++index) {
        const PathDay& row = view.rows[index];
        const std::string dayColumns = pathDayColumns(row);
        const std::string rowEnd = sheet ? "," + csvText(placeName(rowDestination(view, index))) + "\n" : "\n";
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            appendHourCsv(csv, hour, row.mufs[static_cast<std::size_t>(hour)], dayColumns, columns);
            csv += rowEnd;
        }
    }
    return csv;
}

Json hoursJson(const PlanningView& view, const DayTable& mufs, const AmateurBand* band) {
    const HourColumns columns = hourColumns(view);
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const float muf = mufs[static_cast<std::size_t>(hour)];
        Json entry = hourJson(hour, muf, columns);
        if (band != nullptr) {
            const BandState state = bandState(*band, muf);
            entry["open"] = state != BandState::closed;
            entry["good"] = state == BandState::good;
        }
        hours.push_back(std::move(entry));
    }
    return hours;
}

// The rows of the view under the name of their array.
std::pair<const char*, Json> rowsJson(const PlanningView& view) {
    Json rows = Json::array();
    if (view.kind == ViewKind::bands) {
        for (const AmateurBand& band : view.bands) {
            rows.push_back({{"band_m", band.metres},
                            {"band_mhz", band.lowerEdgeMhz},
                            {"hours", hoursJson(view, view.rows.front().mufs, &band)}});
        }
        return {"bands", std::move(rows)};
    }
    for (std::size_t index = 0; index < view.rows.size(); ++index) {
        const PathDay& row = view.rows[index];
        Json entry = Json::object();
        if (view.kind == ViewKind::sheet) {
            const Site& destination = rowDestination(view, index);
            entry["dest"] = placeName(destination);
            entry["to"] = siteJson(destination);
            addRangeJson(entry, row.rangeBearing);
        } else {
            entry = dateJson(row.date);
        }
        entry["hours"] = hoursJson(view, row.mufs, nullptr);
        rows.push_back(std::move(entry));
    }
    return {view.kind == ViewKind::sheet   ? "destinations"
            : view.kind == ViewKind::month ? "days"
                                           : "months",
            std::move(rows)};
}

}  // namespace

std::string viewCsv(const PlanningView& view) { return view.kind == ViewKind::bands ? bandsCsv(view) : sweepCsv(view); }

std::string viewJson(const PlanningView& view) {
    const PathDay& first = view.rows.front();
    Json json{{"from", siteJson(view.transmitter)}};
    if (view.kind != ViewKind::sheet) json["to"] = siteJson(view.destinations.front());
    if (view.kind == ViewKind::bands || view.kind == ViewKind::sheet) json["date"] = dateJson(first.date);
    json["solar"] = solarJson(first.solar);
    if (view.kind != ViewKind::sheet) addRangeJson(json, first.rangeBearing);
    auto [name, rows] = rowsJson(view);
    json[name] = std::move(rows);
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
