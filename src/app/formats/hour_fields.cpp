// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/hour_fields.hpp"

#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_tables.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/views/amateur_bands.hpp"
#include "geometry/great_circle.hpp"

namespace tarvelo {

namespace {

// The report's rule: an hour below the flag frequency is not flagged.
bool flagged(float muf, float flag) { return !(muf < flag); }

}  // namespace

std::string hourlyCsvHeader(const HourColumns& columns) {
    std::string header = "utc_hour,muf_mhz,from_lat,from_lon,to_lat,to_lon,month,day,ssn,sfi";
    if (columns.solarSource) header += ",solar_source,solar_month";
    header += ",range_mi,range_km,bearing_deg";
    if (columns.flag) header += ",flagged";
    if (columns.fot) header += ",fot_mhz";
    if (columns.utcOffsetMinutes) header += ",local_time";
    return header;
}

std::string pathDayColumns(const PathDay& day) {
    std::string columns;
    for (const float value : {day.from.latitude, eastLongitude(day.from.longitude), day.to.latitude,
                              eastLongitude(day.to.longitude), static_cast<float>(day.date.month),
                              static_cast<float>(day.date.day), day.solar.sunspotNumber})
        columns += "," + shortestDecimal(value);
    columns += "," + (day.solar.flux ? shortestDecimal(*day.solar.flux) : std::string());
    if (const std::optional<PublishedSolar>& published = day.solar.published) {
        columns += "," + std::string(solarSourceName(published->source)) + "," + yearMonthText(published->month);
    }
    const RangeBearing& range = day.rangeBearing;
    for (const float value : {range.rangeMiles, kilometres(range.rangeMiles), range.bearingDegrees})
        columns += "," + shortestDecimal(value);
    return columns;
}

void appendHourCsv(std::string& csv, int hour, float muf, const std::string& dayColumns, const HourColumns& columns) {
    csv += std::to_string(hour);
    csv += ',';
    csv += shortestDecimal(muf);
    csv += dayColumns;
    if (columns.flag) csv += flagged(muf, *columns.flag) ? ",1" : ",0";
    if (columns.fot) {
        csv += ',';
        csv += shortestDecimal(optimumTrafficFrequency(muf));
    }
    if (columns.utcOffsetMinutes) {
        csv += ',';
        csv += localTimeText(hour, *columns.utcOffsetMinutes);
    }
}

std::string csvText(const std::string& text) {
    std::string quoted = "\"";
    for (const char letter : text) quoted += letter == '"' ? std::string("\"\"") : std::string(1, letter);
    return quoted + "\"";
}

Json siteJson(const Site& site) {
    return Json{{"label", std::string(trimmed(site.label))}, {"lat", site.latitude}, {"lon", eastLongitude(site.longitude)}};
}

Json solarJson(const SolarActivity& solar) {
    Json json{{"ssn", solar.sunspotNumber}, {"sfi", solar.flux ? Json(*solar.flux) : Json(nullptr)}};
    if (solar.published) {
        json["source"] = solarSourceName(solar.published->source);
        json["month"] = yearMonthText(solar.published->month);
    }
    return json;
}

Json dateJson(const PathDate& date) { return Json{{"month", date.month}, {"day", date.day}}; }

std::string wayName(PathWay way) {
    switch (way) {
        case PathWay::longPath:
            return "long";
        case PathWay::shortPath:
            break;
    }
    return "short";
}

std::string wayCsvField(PathWay way) { return "," + wayName(way); }

RangeBearing longPathOf(const RangeBearing& rangeBearing, PathWay way) {
    return way == PathWay::longPath ? rangeBearing : longPath(rangeBearing);
}

void addRangeJson(Json& object, const RangeBearing& rangeBearing, PathWay way) {
    const RangeBearing otherWay = longPathOf(rangeBearing, way);
    object["range"] = Json{{"miles", rangeBearing.rangeMiles}, {"km", kilometres(rangeBearing.rangeMiles)}};
    object["bearing_deg"] = rangeBearing.bearingDegrees;
    object["long_path"] = Json{{"miles", otherWay.rangeMiles}, {"bearing_deg", otherWay.bearingDegrees}};
}

Json hourJson(int hour, float muf, const HourColumns& columns) {
    Json row{{"utc", hour}, {"muf_mhz", muf}};
    if (columns.flag) row["flagged"] = flagged(muf, *columns.flag);
    if (columns.fot) row["fot_mhz"] = optimumTrafficFrequency(muf);
    if (columns.utcOffsetMinutes) row["local_time"] = localTimeText(hour, *columns.utcOffsetMinutes);
    return row;
}

}  // namespace tarvelo
