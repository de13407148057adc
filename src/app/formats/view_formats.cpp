// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/view_formats.hpp"

#include <algorithm>

#include "app/formats/hour_fields.hpp"
#include "app/formats/map_formats.hpp"
#include "app/inputs/number_text.hpp"
#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

HourColumns hourColumns(const PlanningView& view) {
    return {view.flag, view.fot, view.utcOffsetMinutes, view.rows.front().solar.published.has_value()};
}

// Whether any row is of the long path, so that the CSV names each row's way.
bool holdsLongPath(const PlanningView& view) {
    return std::any_of(view.rows.begin(), view.rows.end(),
                       [](const PathDay& day) { return day.way == PathWay::longPath; });
}

std::string wayHeader(const PlanningView& view) { return holdsLongPath(view) ? std::string(kWayCsvHeader) : ""; }

std::string wayField(const PlanningView& view, const PathDay& day) {
    return holdsLongPath(view) ? wayCsvField(day.way) : "";
}

std::string bandsCsv(const PlanningView& view) {
    const HourColumns columns = hourColumns(view);
    std::string csv = hourlyCsvHeader(columns) + ",band_m,band_mhz,open,good" + wayHeader(view) + "\n";
    for (std::size_t index = 0; index < bandRowCount(view); ++index) {
        const AmateurBand& band = bandOfRow(view, index);
        const PathDay& row = dayOfBandRow(view, index);
        const std::string dayColumns = pathDayColumns(row);
        const std::string bandColumns = "," + std::to_string(band.metres) + "," + shortestDecimal(band.lowerEdgeMhz);
        const std::string rowEnd = wayField(view, row) + "\n";
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const float muf = row.mufs[static_cast<std::size_t>(hour)];
            const BandState state = bandState(band, muf);
            appendHourCsv(csv, hour, muf, dayColumns, columns);
            csv += bandColumns;
            csv += state == BandState::closed ? ",0" : ",1";
            csv += state == BandState::good ? ",1" : ",0";
            csv += rowEnd;
        }
    }
    return csv;
}

// A view of one path names its far end and its range once; a view of many
// destinations names each row's.
bool hasOnePath(const PlanningView& view) {
    switch (view.definition->ends) {
        case ViewEnds::path:
            return true;
        case ViewEnds::destinations:
        case ViewEnds::wholeEarth:
            break;
    }
    return false;
}

bool hasOneDate(const PlanningView& view) {
    switch (view.definition->dates) {
        case ViewDates::oneDay:
            return true;
        case ViewDates::everyDayOfMonth:
        case ViewDates::dayOfEachMonth:
            break;
    }
    return false;
}

// One row per hour of each path-day. The columns that stay the same through
// a day are written once per day.
std::string pathDaysCsv(const PlanningView& view) {
    const HourColumns columns = hourColumns(view);
    const bool named = !hasOnePath(view);
    std::string csv = hourlyCsvHeader(columns) + (named ? ",dest" : "") + wayHeader(view);
    for (const AmateurBand& band : view.bands) csv += ",band_" + std::to_string(band.metres) + "m";
    csv += "\n";
    for (std::size_t index = 0; index < view.rows.size(); ++index) {
        const PathDay& row = view.rows[index];
        const std::string dayColumns = pathDayColumns(row);
        const std::string rowEnd =
            (named ? "," + csvText(placeName(rowDestination(view, index))) : "") + wayField(view, row);
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const float muf = row.mufs[static_cast<std::size_t>(hour)];
            appendHourCsv(csv, hour, muf, dayColumns, columns);
            csv += rowEnd;
            for (const AmateurBand& band : view.bands) csv += std::string(",") + bandStateName(bandState(band, muf));
            csv += "\n";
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
        } else if (!view.bands.empty()) {
            // month and year with --band: each band's state in the hour.
            Json states = Json::object();
            for (const AmateurBand& each : view.bands)
                states[std::to_string(each.metres) + "m"] = bandStateName(bandState(each, muf));
            entry["bands"] = std::move(states);
        }
        hours.push_back(std::move(entry));
    }
    return hours;
}

// Each band once for each way shown; with both, each row names its way.
Json bandRowsJson(const PlanningView& view) {
    Json rows = Json::array();
    for (std::size_t index = 0; index < bandRowCount(view); ++index) {
        const AmateurBand& band = bandOfRow(view, index);
        const PathDay& day = dayOfBandRow(view, index);
        Json row{{"band_m", band.metres}, {"band_mhz", band.lowerEdgeMhz}};
        if (showsBothWays(view)) row["path"] = wayName(day.way);
        row["hours"] = hoursJson(view, day.mufs, &band);
        rows.push_back(std::move(row));
    }
    return rows;
}

// What a row says of its path-day before the hours: the destination and its
// range when the view has many, otherwise the date.
Json pathDayJson(const PlanningView& view, std::size_t index) {
    const PathDay& row = view.rows[index];
    switch (view.definition->ends) {
        case ViewEnds::destinations: {
            const Site& destination = rowDestination(view, index);
            Json entry{{"dest", placeName(destination)}, {"to", siteJson(destination)}};
            addRangeJson(entry, row.rangeBearing, row.way);
            return entry;
        }
        case ViewEnds::path:
        case ViewEnds::wholeEarth:
            break;
    }
    return dateJson(row.date);
}

Json pathDayRowsJson(const PlanningView& view) {
    Json rows = Json::array();
    for (std::size_t index = 0; index < view.rows.size(); ++index) {
        Json entry = pathDayJson(view, index);
        if (hasSolarOfEachRow(view)) entry["solar"] = solarJson(view.rows[index].solar);
        entry["hours"] = hoursJson(view, view.rows[index].mufs, nullptr);
        rows.push_back(std::move(entry));
    }
    return rows;
}

}  // namespace

std::string viewCsv(const PlanningView& view) {
    switch (view.definition->rows) {
        case ViewRows::bands:
            return bandsCsv(view);
        case ViewRows::mapPoints:
            return mapCsv(view);
        case ViewRows::pathDays:
            break;
    }
    return pathDaysCsv(view);
}

namespace {

// The path's data, then the array of the view's rows.
std::string pathDaysJson(const PlanningView& view, Json rows) {
    const PathDay& first = view.rows.front();
    Json json{{"from", siteJson(view.transmitter)}};
    if (hasOnePath(view)) json["to"] = siteJson(view.destinations.front());
    if (hasOneDate(view)) json["date"] = dateJson(first.date);
    // A year of the published tables' months gives each row its own.
    if (!hasSolarOfEachRow(view)) json["solar"] = solarJson(first.solar);
    json["path"] = showsBothWays(view) ? "both" : wayName(first.way);
    if (hasOnePath(view)) addRangeJson(json, first.rangeBearing, first.way);
    json[std::string(view.definition->jsonArray)] = std::move(rows);
    return json.dump(2) + "\n";
}

}  // namespace

std::string viewJson(const PlanningView& view) {
    switch (view.definition->rows) {
        case ViewRows::bands:
            return pathDaysJson(view, bandRowsJson(view));
        case ViewRows::pathDays:
            return pathDaysJson(view, pathDayRowsJson(view));
        case ViewRows::mapPoints:
            break;
    }
    return mapJson(view);
}

}  // namespace tarvelo
