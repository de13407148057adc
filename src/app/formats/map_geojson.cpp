// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/map_geojson.hpp"

#include <algorithm>

#include "app/formats/hour_fields.hpp"
#include "app/geo/map_contours.hpp"
#include "prediction/work_threads.hpp"

namespace tarvelo {

namespace {

// Floats carry a point to within two metres, which the grid's quarter of a
// degree is far from needing, in half the text of doubles.
Json pointJson(const LonLat& point) {
    return Json::array({static_cast<float>(point.longitude), static_cast<float>(point.latitude)});
}

Json lineJson(const GeoLine& line) {
    Json points = Json::array();
    for (const LonLat& point : line) points.push_back(pointJson(point));
    return points;
}

Json polygonJson(const GeoPolygon& polygon) {
    Json rings = Json::array();
    for (const GeoLine& ring : polygon) rings.push_back(lineJson(ring));
    return rings;
}

std::string isoDate(int year, const PathDate& date) {
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

Json bandName(float mhz) {
    const auto band = std::find_if(kAmateurBands.begin(), kAmateurBands.end(),
                                   [mhz](const AmateurBand& b) { return b.lowerEdgeMhz == mhz; });
    if (band == kAmateurBands.end()) return nullptr;
    return std::to_string(band->metres) + "m";
}

struct FeatureWriter {
    const PlanningView& view;
    Json features = Json::array();

    void add(const std::string& type, Json coordinates, float mhz, std::size_t hour, Json extra = Json::object()) {
        const WorldMap& map = *view.map;
        Json properties{{"mhz", mhz},
                        {"band", bandName(mhz)},
                        {"utc_hour", map.request.hours[hour]},
                        {"from", siteJson(view.transmitter)},
                        {"date", isoDate(map.request.sunYear, map.request.date)}};
        properties.update(extra);
        features.push_back(Json{{"type", "Feature"},
                                {"geometry", Json{{"type", type}, {"coordinates", std::move(coordinates)}}},
                                {"properties", std::move(properties)}});
    }
};

void addIsolines(FeatureWriter& writer, std::size_t hour) {
    const std::vector<float>& levels = writer.view.map->request.isolineLevels;
    const std::vector<std::vector<GeoLine>> lines = mufIsolines(*writer.view.map, hour, levels);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        Json coordinates = Json::array();
        for (const GeoLine& line : lines[level]) coordinates.push_back(lineJson(line));
        writer.add("MultiLineString", std::move(coordinates), levels[level], hour);
    }
}

// Open from the band's lower edge up, good once the FOT reaches it.
void addBandAreas(FeatureWriter& writer, const AmateurBand& band, std::size_t hour) {
    const float good = band.lowerEdgeMhz / optimumTrafficFrequency(1.0f);
    const std::vector<std::vector<GeoPolygon>> areas = mufAreas(*writer.view.map, hour, {band.lowerEdgeMhz, good});
    for (const auto& [index, state] : {std::pair{std::size_t{1}, "good"}, std::pair{std::size_t{0}, "open"}}) {
        Json coordinates = Json::array();
        for (const GeoPolygon& polygon : areas[index]) coordinates.push_back(polygonJson(polygon));
        writer.add("MultiPolygon", std::move(coordinates), band.lowerEdgeMhz, hour, Json{{"state", state}});
    }
}

// One hour's Features, each as text, with commas between them.
std::string hourFeatures(const PlanningView& view, std::size_t hour) {
    FeatureWriter writer{view};
    if (view.map->request.band) {
        addBandAreas(writer, *view.map->request.band, hour);
    } else {
        addIsolines(writer, hour);
    }
    std::string text;
    for (const Json& feature : writer.features) text += (text.empty() ? "" : ",") + feature.dump();
    return text;
}

}  // namespace

// The hours' contours are drawn on the map's threads, one hour on each, and
// written in their order: the same text as one hour after another.
std::string mapGeoJson(const PlanningView& view) {
    std::string text = R"({"type":"FeatureCollection","features":[)";
    bool first = true;
    inOrderChunks(
        view.map->request.hours.size(), view.map->request.threads,
        [&](std::size_t hour) { return hourFeatures(view, hour); },
        [&](std::string& features) {
            if (features.empty()) return;
            text += (first ? "" : ",") + features;
            first = false;
        });
    return text + "]}\n";
}

}  // namespace tarvelo
