#include "app/formats/path_formats.hpp"

#include "app/formats/hour_fields.hpp"

namespace tarvelo {

std::string pathCsv(const PathDay& day, const HourColumns& columns) {
    // Every row repeats the case, so that rows of several runs can be joined.
    const std::string dayColumns = pathDayColumns(day);
    std::string csv = hourlyCsvHeader(columns) + '\n';
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        appendHourCsv(csv, hour, day.mufs[static_cast<std::size_t>(hour)], dayColumns, columns);
        csv += '\n';
    }
    return csv;
}

std::string pathJson(const PathDay& day, const Site& from, const Site& to, const HourColumns& columns) {
    Json hours = Json::array();
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        hours.push_back(hourJson(hour, day.mufs[static_cast<std::size_t>(hour)], columns));
    Json json{
        {"from", siteJson(from)},
        {"to", siteJson(to)},
        {"date", dateJson(day.date)},
        {"solar", solarJson(day.solar)},
    };
    addRangeJson(json, day.rangeBearing);
    json["hours"] = std::move(hours);
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
