// SPDX-License-Identifier: GPL-3.0-or-later
// The map's CSV, JSON and GeoJSON are written in pieces on several threads: the text
// must be the same bytes on any number of them, and the JSON exactly what
// pretty-printing the whole document gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/formats/hour_fields.hpp"
#include "app/formats/map_formats.hpp"
#include "app/formats/map_geojson.hpp"
#include "app/views/view_table.hpp"

namespace tarvelo {
namespace {

struct MapCase {
    bool fot;
    PathWay way;
};

// A small real map: the 10-degree grid from Sydney at two hours, on the
// long path too, where some points have no value.
PlanningView smallMap(const MapCase& c, int threads) {
    Site from{};
    from.latitude = -33.87f;
    from.longitude = -151.21f;
    const WorldMapCase request{{12, 1}, 2026, {0, 13}, std::nullopt, 10.0f, threads, c.way};
    return PlanningView{&kMapView, from, {}, {}, {}, std::nullopt, c.fot, std::nullopt,
                        computeWorldMap(from, {80.0f, std::nullopt}, request), {}};
}

constexpr MapCase kCases[] = {{false, PathWay::shortPath}, {true, PathWay::shortPath}, {true, PathWay::longPath}};

TEST(MapFormatsThreads, CsvIsTheSameBytesOnAnyThreadCount) {
    for (const MapCase& c : kCases) {
        const std::string one = mapCsv(smallMap(c, 1));
        EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1 + 2 * 18 * 36);
        for (const int threads : {2, 7, 64}) EXPECT_EQ(mapCsv(smallMap(c, threads)), one) << threads;
    }
}

TEST(MapFormatsThreads, JsonIsTheWholeDocumentPrettyPrintedOnAnyThreadCount) {
    for (const MapCase& c : kCases) {
        const std::string one = mapJson(smallMap(c, 1));
        const Json document = Json::parse(one);
        EXPECT_EQ(document.dump(2) + "\n", one);
        EXPECT_EQ(document["hours"][1]["muf_mhz"].size(), 18u);
        EXPECT_EQ(document["hours"][1].contains("fot_mhz"), c.fot);
        for (const int threads : {2, 7, 64}) EXPECT_EQ(mapJson(smallMap(c, threads)), one) << threads;
    }
}

// The contours of each hour are drawn on a thread of their own through GDAL.
TEST(MapFormatsThreads, GeoJsonIsTheSameTextOnAnyThreadCount) {
    for (const MapCase& c : kCases) {
        PlanningView one = smallMap(c, 1);
        one.map->request.isolineLevels = {5.0f, 10.0f, 20.0f};
        const std::string text = mapGeoJson(one);
        EXPECT_EQ(Json::parse(text)["features"].size(), 2u * 3u);
        for (const int threads : {2, 7}) {
            PlanningView several = smallMap(c, threads);
            several.map->request.isolineLevels = one.map->request.isolineLevels;
            EXPECT_EQ(mapGeoJson(several), text) << threads;
        }
    }
}

}  // namespace
}  // namespace tarvelo
