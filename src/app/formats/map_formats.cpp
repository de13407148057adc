// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/map_formats.hpp"

#include "app/formats/hour_fields.hpp"
#include "app/inputs/number_text.hpp"
#include "app/views/view_table.hpp"
#include "geometry/solar_position.hpp"

namespace tarvelo {

namespace {

void appendCsvValue(std::string& csv, std::optional<float> value) {
    csv += ',';
    if (value) csv += shortestDecimal(*value);
}

std::optional<float> rangeKilometres(const std::optional<RangeBearing>& rangeBearing) {
    if (!rangeBearing) return std::nullopt;
    return kilometres(rangeBearing->rangeMiles);
}

std::optional<float> bearingDegrees(const std::optional<RangeBearing>& rangeBearing) {
    if (!rangeBearing) return std::nullopt;
    return rangeBearing->bearingDegrees;
}

std::optional<float> fotOf(std::optional<float> muf) {
    if (!muf) return std::nullopt;
    return optimumTrafficFrequency(*muf);
}

Json jsonValue(std::optional<float> value) { return value ? Json(*value) : Json(nullptr); }

// The grid's rows, north first, of one value of each point.
template <typename ValueOfPoint>
Json gridRowsJson(const MapGrid& grid, ValueOfPoint valueOfPoint) {
    Json rows = Json::array();
    std::size_t point = 0;
    for (std::size_t row = 0; row < grid.latitudes.size(); ++row) {
        Json values = Json::array();
        for (std::size_t column = 0; column < grid.longitudes.size(); ++column, ++point) {
            values.push_back(jsonValue(valueOfPoint(point)));
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

Json floatsJson(const std::vector<float>& values) {
    Json array = Json::array();
    for (const float value : values) array.push_back(value);
    return array;
}

Json subsolarJson(const WorldMap& map, int hour) {
    const PathDate& date = map.request.date;
    const GeoPoint point = subsolarPoint(UtcInstant{map.request.sunYear, date.month, date.day, hour, 0});
    return Json{{"lat", static_cast<float>(point.latitude)}, {"lon", static_cast<float>(point.longitude)}};
}

}  // namespace

std::string mapCsv(const PlanningView& view) {
    const WorldMap& map = *view.map;
    const MapGrid& grid = map.grid;
    const PointMap& values = map.values;
    const bool longPath = map.request.way == PathWay::longPath;
    std::string csv = std::string("utc_hour,lat,lon,muf_mhz,range_km,bearing_deg") + (view.fot ? ",fot_mhz" : "") +
                      (longPath ? std::string(kWayCsvHeader) : "") + '\n';
    const std::string rowEnd = (longPath ? wayCsvField(map.request.way) : "") + '\n';
    expectProgress(map.request.progress, values.hourCount() * values.pointCount());
    for (std::size_t hour = 0; hour < map.request.hours.size(); ++hour) {
        const std::string hourField = std::to_string(map.request.hours[hour]);
        std::size_t point = 0;
        for (const float latitude : grid.latitudes) {
            const std::string latitudeField = "," + shortestDecimal(latitude) + ",";
            for (const float longitude : grid.longitudes) {
                const std::optional<RangeBearing> rangeBearing = values.rangeBearing(point);
                const std::optional<float> muf = values.muf(hour, point);
                csv += hourField;
                csv += latitudeField;
                csv += shortestDecimal(longitude);
                appendCsvValue(csv, muf);
                appendCsvValue(csv, rangeKilometres(rangeBearing));
                appendCsvValue(csv, bearingDegrees(rangeBearing));
                if (view.fot) appendCsvValue(csv, fotOf(muf));
                csv += rowEnd;
                ++point;
            }
            advanceProgress(map.request.progress, grid.longitudes.size());
        }
    }
    return csv;
}

std::string mapJson(const PlanningView& view) {
    const WorldMap& map = *view.map;
    const MapGrid& grid = map.grid;
    const PointMap& values = map.values;
    Json hours = Json::array();
    for (std::size_t hour = 0; hour < map.request.hours.size(); ++hour) {
        const int label = map.request.hours[hour];
        Json entry{{"utc", label},
                   {"muf_mhz", gridRowsJson(grid, [&](std::size_t point) { return values.muf(hour, point); })}};
        if (view.fot) {
            entry["fot_mhz"] = gridRowsJson(grid, [&](std::size_t point) { return fotOf(values.muf(hour, point)); });
        }
        entry["subsolar"] = subsolarJson(map, label);
        hours.push_back(std::move(entry));
    }
    Json json{
        {"from", siteJson(view.transmitter)},
        {"date", dateJson(map.request.date)},
        {"solar", solarJson(map.solar)},
        {"path", wayName(map.request.way)},
        {"grid", Json{{"step_deg", grid.stepDegrees},
                      {"lat", floatsJson(grid.latitudes)},
                      {"lon", floatsJson(grid.longitudes)}}},
        {"range_km",
         gridRowsJson(grid, [&](std::size_t point) { return rangeKilometres(values.rangeBearing(point)); })},
        {"bearing_deg",
         gridRowsJson(grid, [&](std::size_t point) { return bearingDegrees(values.rangeBearing(point)); })},
    };
    json[std::string(view.definition->jsonArray)] = std::move(hours);
    return json.dump(2) + "\n";
}

}  // namespace tarvelo
