// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/path_formats.hpp"

#include "app/formats/hour_fields.hpp"

namespace tarvelo {

std::string pathCsv(const std::vector<PathDay>& days, const HourColumns& columns) {
    const bool longPath = days.back().way == PathWay::longPath;
    std::string csv = hourlyCsvHeader(columns) + (longPath ? std::string(kWayCsvHeader) : "") + '\n';
    for (const PathDay& day : days) {
        // Every row repeats the case, so that rows of several runs can be joined.
        const std::string dayColumns = pathDayColumns(day);
        const std::string rowEnd = (longPath ? wayCsvField(day.way) : "") + '\n';
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            appendHourCsv(csv, hour, day.mufs[static_cast<std::size_t>(hour)], dayColumns, columns);
            csv += rowEnd;
        }
    }
    return csv;
}

namespace {

// Its range in kilometres too, and its hours, or null without a long path.
void addLongPathMufs(Json& longPath, const RangeBearing& range, const std::optional<DayTable>& mufs) {
    longPath["km"] = kilometres(range.rangeMiles);
    if (!mufs) {
        longPath["hours"] = nullptr;
        return;
    }
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        hours.push_back(Json{{"utc", hour}, {"muf_mhz", (*mufs)[static_cast<std::size_t>(hour)]}});
    longPath["hours"] = std::move(hours);
}

}  // namespace

std::string pathJson(const PathDay& day, const std::optional<DayTable>& longPathMufs, const Site& from, const Site& to,
                     const HourColumns& columns) {
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        hours.push_back(hourJson(hour, day.mufs[static_cast<std::size_t>(hour)], columns));
    Json json{
        {"from", siteJson(from)},
        {"to", siteJson(to)},
        {"date", dateJson(day.date)},
        {"solar", solarJson(day.solar)},
        {"path", wayName(day.way)},
    };
    addRangeJson(json, day.rangeBearing, day.way);
    addLongPathMufs(json["long_path"], longPathOf(day.rangeBearing, day.way), longPathMufs);
    json["hours"] = std::move(hours);
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
