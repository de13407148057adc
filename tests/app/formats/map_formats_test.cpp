// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/map_formats.hpp"

#include <gtest/gtest.h>

#include "app/formats/hour_fields.hpp"
#include "app/views/view_table.hpp"

namespace tarvelo {
namespace {

// A map of the 10-degree grid in which only the first point has a value:
// the others are written as empty fields and nulls, not as numbers.
PlanningView mapWithOnePointSet() {
    const WorldMapCase request{{6, 21}, 2026, {14}, std::nullopt, 10.0f, 1};
    MapGrid grid = *mapGrid(request.stepDegrees);
    PointMap values(1, grid.latitudes.size() * grid.longitudes.size());
    values.setRangeBearing(0, {100.0f, 45.0f, 0.025f});
    values.setMuf(0, 0, 20.0f);
    Site from{};
    from.latitude = 45.0f;
    from.longitude = 93.0f;
    return PlanningView{
        &kMapView, from,         {},
        {},        {},           std::nullopt,
        true,      std::nullopt, WorldMap{request, {100.0f, std::nullopt}, std::move(grid), std::move(values)}, {}};
}

TEST(MapFormats, APointWithoutAValueIsEmpty) {
    const PlanningView view = mapWithOnePointSet();
    const std::string csv = mapCsv(view);
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
              "utc_hour,lat,lon,muf_mhz,range_km,bearing_deg,fot_mhz\n14,85,-175,20,160.9344,45,17\n");
    EXPECT_NE(csv.find("\n14,85,-165,,,,\n"), std::string::npos);

    const Json json = Json::parse(mapJson(view));
    EXPECT_EQ(json["range_km"][0][0], 160.9344f);
    EXPECT_TRUE(json["range_km"][0][1].is_null());
    EXPECT_TRUE(json["bearing_deg"][17][35].is_null());
    EXPECT_EQ(json["hours"][0]["muf_mhz"][0][0], 20.0f);
    EXPECT_TRUE(json["hours"][0]["muf_mhz"][0][1].is_null());
    EXPECT_TRUE(json["hours"][0]["fot_mhz"][0][1].is_null());
}

}  // namespace
}  // namespace tarvelo
