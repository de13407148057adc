// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/map_formats.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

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

namespace {

// One row of the grid at one hour: a line per point, west to east.
struct CsvRows {
    const WorldMap& map;
    bool fot;
    std::string rowEnd;

    std::string operator()(std::size_t hour, std::size_t row) const {
        const MapGrid& grid = map.grid;
        const PointMap& values = map.values;
        const std::string hourAndLatitude =
            std::to_string(map.request.hours[hour]) + "," + shortestDecimal(grid.latitudes[row]) + ",";
        std::string csv;
        std::size_t point = row * grid.longitudes.size();
        for (const float longitude : grid.longitudes) {
            const std::optional<RangeBearing> rangeBearing = values.rangeBearing(point);
            const std::optional<float> muf = values.muf(hour, point);
            csv += hourAndLatitude;
            csv += shortestDecimal(longitude);
            appendCsvValue(csv, muf);
            appendCsvValue(csv, rangeKilometres(rangeBearing));
            appendCsvValue(csv, bearingDegrees(rangeBearing));
            if (fot) appendCsvValue(csv, fotOf(muf));
            csv += rowEnd;
            ++point;
        }
        advanceProgress(map.request.progress, grid.longitudes.size());
        return csv;
    }
};

}  // namespace

std::string mapCsv(const PlanningView& view) {
    const WorldMap& map = *view.map;
    const bool longPath = map.request.way == PathWay::longPath;
    std::string csv = std::string("utc_hour,lat,lon,muf_mhz,range_km,bearing_deg") + (view.fot ? ",fot_mhz" : "") +
                      (longPath ? std::string(kWayCsvHeader) : "") + '\n';
    const CsvRows rows{map, view.fot, (longPath ? wayCsvField(map.request.way) : "") + '\n'};
    const std::size_t rowsPerHour = map.grid.latitudes.size();
    // Room for the whole text at once, so that it is never copied as it grows;
    // pages not written to cost nothing.
    constexpr std::size_t kLongestLine = 64;
    csv.reserve(csv.size() + map.values.hourCount() * map.values.pointCount() * kLongestLine);
    expectProgress(map.request.progress, map.values.hourCount() * map.values.pointCount());
    // Pieces of several grid rows: one row a piece is too little work to be
    // worth the handover between threads.
    constexpr std::size_t kRowsPerPiece = 16;
    const std::size_t rowCount = map.request.hours.size() * rowsPerHour;
    inOrderChunks(
        (rowCount + kRowsPerPiece - 1) / kRowsPerPiece, map.request.threads,
        [&rows, rowsPerHour, rowCount](std::size_t piece) {
            std::string text;
            const std::size_t end = std::min(rowCount, (piece + 1) * kRowsPerPiece);
            for (std::size_t row = piece * kRowsPerPiece; row < end; ++row)
                text += rows(row / rowsPerHour, row % rowsPerHour);
            return text;
        },
        [&csv](const std::string& piece) { csv += piece; });
    return csv;
}

namespace {

std::string indentation(std::size_t depth) { return std::string(2 * depth, ' '); }

// A value as it stands in a document pretty-printed with two spaces, at the
// depth given: every line after its first indented that much further. A
// newline in the text is always a line of the document, since a string's
// own newline is written \n.
std::string dumpAtDepth(const Json& value, std::size_t depth) {
    const std::string text = value.dump(2);
    const std::string deeper = "\n" + indentation(depth);
    std::string indented;
    indented.reserve(text.size() + text.size() / 4);
    for (const char letter : text) {
        if (letter == '\n') {
            indented += deeper;
        } else {
            indented += letter;
        }
    }
    return indented;
}

// A grid of the document, written as rows of one value of each point: the
// key it stands under and that key's depth.
struct GridArray {
    std::string key;
    std::size_t depth;
    std::function<std::optional<float>(std::size_t point)> value;
};

// The document is dumped with each grid's array empty; each "key": [] then
// takes the grid's rows, made on several threads, one row a piece, so that
// the text is what dumping the whole document would give.
class GridDocument {
public:
    GridDocument(const Json& skeleton, std::vector<GridArray> grids, const MapGrid& grid, ProgressCount* progress)
        : text_(skeleton.dump(2) + "\n"), grids_(std::move(grids)), grid_(grid), progress_(progress) {
        std::size_t from = 0;
        for (const GridArray& array : grids_) {
            const std::string empty = "\n" + indentation(array.depth) + "\"" + array.key + "\": []";
            const std::size_t at = text_.find(empty, from);
            if (at == std::string::npos) throw std::logic_error("no grid " + array.key + " in the map's JSON");
            emptyArrays_.push_back(at + empty.size() - 2);  // at its [
            from = at + empty.size();
        }
        expectProgress(progress_, grids_.size() * rows() * grid_.longitudes.size());
    }

    std::size_t pieces() const { return grids_.size() * rows() + 1; }

    std::string piece(std::size_t index) const {
        if (index == grids_.size() * rows()) return text_.substr(emptyArrays_.back() + 2);
        const std::size_t gridIndex = index / rows();
        const std::size_t row = index % rows();
        const GridArray& array = grids_[gridIndex];
        std::string text;
        if (row == 0) {
            const std::size_t after = gridIndex == 0 ? 0 : emptyArrays_[gridIndex - 1] + 2;
            text = text_.substr(after, emptyArrays_[gridIndex] - after) + "[\n";
        } else {
            text = ",\n";
        }
        Json values = Json::array();
        std::size_t point = row * grid_.longitudes.size();
        for (std::size_t column = 0; column < grid_.longitudes.size(); ++column, ++point) {
            values.push_back(jsonValue(array.value(point)));
        }
        text += indentation(array.depth + 1) + dumpAtDepth(values, array.depth + 1);
        if (row + 1 == rows()) text += "\n" + indentation(array.depth) + "]";
        advanceProgress(progress_, grid_.longitudes.size());
        return text;
    }

private:
    std::size_t rows() const { return grid_.latitudes.size(); }

    std::string text_;
    std::vector<GridArray> grids_;
    const MapGrid& grid_;
    ProgressCount* progress_;
    std::vector<std::size_t> emptyArrays_;  // where each grid's [] stands in text_
};

// The depths of the keys that hold grids: the document's own, and each hour's.
constexpr std::size_t kTopDepth = 1;
constexpr std::size_t kHourDepth = 3;

}  // namespace

std::string mapJson(const PlanningView& view) {
    const WorldMap& map = *view.map;
    const MapGrid& grid = map.grid;
    const PointMap& values = map.values;
    // The document keeps its keys in the order they are put in, and so its grids.
    std::vector<GridArray> grids{
        {"range_km", kTopDepth, [&](std::size_t point) { return rangeKilometres(values.rangeBearing(point)); }},
        {"bearing_deg", kTopDepth, [&](std::size_t point) { return bearingDegrees(values.rangeBearing(point)); }}};
    Json hours = Json::array();
    for (std::size_t hour = 0; hour < map.request.hours.size(); ++hour) {
        const int label = map.request.hours[hour];
        Json entry{{"utc", label}, {"muf_mhz", Json::array()}};
        grids.push_back({"muf_mhz", kHourDepth, [&values, hour](std::size_t point) { return values.muf(hour, point); }});
        if (view.fot) {
            entry["fot_mhz"] = Json::array();
            grids.push_back({"fot_mhz", kHourDepth,
                             [&values, hour](std::size_t point) { return fotOf(values.muf(hour, point)); }});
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
        {"range_km", Json::array()},
        {"bearing_deg", Json::array()},
    };
    json[std::string(view.definition->jsonArray)] = std::move(hours);
    const GridDocument document(json, std::move(grids), grid, map.request.progress);
    std::string text;
    inOrderChunks(
        document.pieces(), map.request.threads, [&document](std::size_t index) { return document.piece(index); },
        [&text](const std::string& piece) { text += piece; });
    return text;
}

}  // namespace tarvelo
