// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/geo/map_contours.hpp"

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/geo/gdal_session.hpp"
#include "app/inputs/number_text.hpp"

namespace tarvelo {

namespace {

using Dataset = std::unique_ptr<void, decltype(&GDALClose)>;
using Feature = std::unique_ptr<void, decltype(&OGR_F_Destroy)>;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The grid with a column on the antimeridian at each side and a row at each
// pole, as the raster GDAL's contour generator reads.
struct PaddedGrid {
    std::size_t columns;  // the grid's, without the two added
    std::size_t rows;
    std::vector<double> values;  // (rows + 2) x (columns + 2), north first
};

double mufAt(const WorldMap& map, std::size_t hour, std::size_t row, std::size_t column) {
    const std::optional<float> muf = map.values.muf(hour, row * map.grid.longitudes.size() + column);
    return muf ? static_cast<double>(*muf) : kNoValue;
}

PaddedGrid paddedGrid(const WorldMap& map, std::size_t hour) {
    const std::size_t columns = map.grid.longitudes.size();
    const std::size_t rows = map.grid.latitudes.size();
    const std::size_t width = columns + 2;
    PaddedGrid grid{columns, rows, std::vector<double>(width * (rows + 2))};
    for (std::size_t row = 0; row < rows; ++row) {
        double* line = grid.values.data() + (row + 1) * width;
        for (std::size_t column = 0; column < columns; ++column) line[column + 1] = mufAt(map, hour, row, column);
        // A missing value on either side leaves the antimeridian without one.
        line[0] = line[width - 1] = (line[1] + line[columns]) / 2.0;
    }
    std::copy_n(grid.values.begin() + static_cast<std::ptrdiff_t>(width), width, grid.values.begin());
    std::copy_n(grid.values.end() - static_cast<std::ptrdiff_t>(2 * width), width,
                grid.values.end() - static_cast<std::ptrdiff_t>(width));
    return grid;
}

Dataset rasterOf(const PaddedGrid& grid) {
    const auto width = static_cast<int>(grid.columns + 2);
    const auto height = static_cast<int>(grid.rows + 2);
    Dataset raster(GDALCreate(GDALGetDriverByName("MEM"), "", width, height, 1, GDT_Float64, nullptr), GDALClose);
    if (!raster) GdalSession::fail("cannot hold the map's grid");
    // Pixels as they are, rows downwards: GDAL's output is then in pixels.
    std::array<double, 6> pixels{0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    GDALSetGeoTransform(raster.get(), pixels.data());
    GDALRasterBandH band = GDALGetRasterBand(raster.get(), 1);
    GDALSetRasterNoDataValue(band, kNoValue);
    if (GDALRasterIO(band, GF_Write, 0, 0, width, height, const_cast<double*>(grid.values.data()), width, height,
                     GDT_Float64, 0, 0) != CE_None) {
        GdalSession::fail("cannot hold the map's grid");
    }
    return raster;
}

// A coordinate of GDAL's output, in pixels from the raster's corner (a
// value stands at its pixel's centre), in degrees: the added rows and
// columns are half a cell from the grid's first and last centres. GDAL
// carries its areas on to the raster's edge, half a pixel further, which
// the areas then lose at the antimeridian and the poles.
double degreesAt(double pixel, std::size_t cells, double first, double step) {
    const double index = pixel - 0.5;
    if (index <= 1.0) return first + index * step / 2.0;
    if (index >= static_cast<double>(cells)) return -first - (static_cast<double>(cells + 1) - index) * step / 2.0;
    return first + step / 2.0 + (index - 1.0) * step;
}

// The points of a geometry already in degrees.
GeoLine pointsOf(OGRGeometryH geometry) {
    GeoLine line;
    const int count = OGR_G_GetPointCount(geometry);
    line.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) line.push_back({OGR_G_GetX(geometry, i), OGR_G_GetY(geometry, i)});
    return line;
}

// Twice the area the ring encloses, positive when it runs counter-clockwise
// with east to the right and north up.
double signedArea(const GeoLine& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        sum += ring[i].longitude * ring[i + 1].latitude - ring[i + 1].longitude * ring[i].latitude;
    }
    return sum;
}

void orient(GeoLine& ring, bool counterClockwise) {
    if ((signedArea(ring) > 0.0) != counterClockwise) std::reverse(ring.begin(), ring.end());
}

using Geometry = std::unique_ptr<void, decltype(&OGR_G_DestroyGeometry)>;

// A line or polygon moved from pixels to degrees, in place.
void toDegrees(OGRGeometryH geometry, const PaddedGrid& grid, double step) {
    for (int part = 0; part < OGR_G_GetGeometryCount(geometry); ++part) {
        toDegrees(OGR_G_GetGeometryRef(geometry, part), grid, step);
    }
    for (int i = 0; i < OGR_G_GetPointCount(geometry); ++i) {
        OGR_G_SetPoint_2D(geometry, i, degreesAt(OGR_G_GetX(geometry, i), grid.columns, -180.0, step),
                          degreesAt(OGR_G_GetY(geometry, i), grid.rows, 90.0, -step));
    }
}

Geometry theWorld() {
    Geometry ring(OGR_G_CreateGeometry(wkbLinearRing), OGR_G_DestroyGeometry);
    for (const auto& [longitude, latitude] :
         {std::pair{-180.0, -90.0}, {180.0, -90.0}, {180.0, 90.0}, {-180.0, 90.0}, {-180.0, -90.0}}) {
        OGR_G_AddPoint_2D(ring.get(), longitude, latitude);
    }
    Geometry world(OGR_G_CreateGeometry(wkbPolygon), OGR_G_DestroyGeometry);
    OGR_G_AddGeometryDirectly(world.get(), ring.release());
    return world;
}

// The lines of what the clipping left.
void addLines(OGRGeometryH geometry, std::vector<GeoLine>& lines) {
    switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
        case wkbLineString:
            if (OGR_G_GetPointCount(geometry) >= 2) lines.push_back(pointsOf(geometry));
            return;
        case wkbMultiLineString:
        case wkbGeometryCollection:
            for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) addLines(OGR_G_GetGeometryRef(geometry, i), lines);
            return;
        default:
            return;  // a point where a line touches the edge
    }
}

void addPolygon(OGRGeometryH polygon, std::vector<GeoPolygon>& polygons) {
    GeoPolygon rings;
    for (int i = 0; i < OGR_G_GetGeometryCount(polygon); ++i) {
        GeoLine ring = pointsOf(OGR_G_GetGeometryRef(polygon, i));
        orient(ring, rings.empty());
        rings.push_back(std::move(ring));
    }
    if (!rings.empty()) polygons.push_back(std::move(rings));
}

// The polygons of what the clipping left: none, one, or several.
void addPolygons(OGRGeometryH geometry, std::vector<GeoPolygon>& polygons) {
    switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
        case wkbPolygon:
            addPolygon(geometry, polygons);
            return;
        case wkbMultiPolygon:
        case wkbGeometryCollection:
            for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) {
                addPolygons(OGR_G_GetGeometryRef(geometry, i), polygons);
            }
            return;
        default:
            return;  // a line or point where two areas touch encloses nothing
    }
}

std::string levelList(const std::vector<float>& levels) {
    std::string list;
    for (const float level : levels) list += (list.empty() ? "" : ",") + shortestDoubleDecimal(level);
    return list;
}

// The level of the list that GDAL gave back, or none (below the first).
std::optional<std::size_t> levelIndex(double value, const std::vector<float>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (value == static_cast<double>(levels[i])) return i;
    }
    return std::nullopt;
}

// Runs the contour generator over one hour and gives each feature, with the
// value of its level field, to take.
template <typename Take>
void contours(const WorldMap& map, std::size_t hour, const std::vector<float>& levels, bool areas, Take take) {
    const GdalSession session;
    const PaddedGrid grid = paddedGrid(map, hour);
    const Dataset raster = rasterOf(grid);
    const Dataset vectors(GDALCreate(GDALGetDriverByName("Memory"), "", 0, 0, 0, GDT_Unknown, nullptr), GDALClose);
    if (!vectors) GdalSession::fail("cannot hold the map's contours");
    OGRLayerH layer = GDALDatasetCreateLayer(vectors.get(), "contours", nullptr,
                                             areas ? wkbMultiPolygon : wkbLineString, nullptr);
    for (const auto& [name, type] : {std::pair{"id", OFTInteger}, std::pair{"level", OFTReal}}) {
        OGRFieldDefnH field = OGR_Fld_Create(name, type);
        OGR_L_CreateField(layer, field, TRUE);
        OGR_Fld_Destroy(field);
    }
    const std::string fixedLevels = "FIXED_LEVELS=" + levelList(levels);
    const std::array<const char*, 6> options{fixedLevels.c_str(), "ID_FIELD=0",
                                             areas ? "ELEV_FIELD_MIN=1" : "ELEV_FIELD=1",
                                             areas ? "POLYGONIZE=YES" : "POLYGONIZE=NO", "NODATA=nan", nullptr};
    if (GDALContourGenerateEx(GDALGetRasterBand(raster.get(), 1), layer, const_cast<char**>(options.data()), nullptr,
                              nullptr) != CE_None) {
        GdalSession::fail("cannot draw the map's contours");
    }
    OGR_L_ResetReading(layer);
    for (Feature feature(OGR_L_GetNextFeature(layer), OGR_F_Destroy); feature;
         feature.reset(OGR_L_GetNextFeature(layer))) {
        take(OGR_F_GetGeometryRef(feature.get()), OGR_F_GetFieldAsDouble(feature.get(), 1), grid);
    }
}

}  // namespace

std::vector<std::vector<GeoLine>> mufIsolines(const WorldMap& map, std::size_t hour, const std::vector<float>& levels) {
    std::vector<std::vector<GeoLine>> lines(levels.size());
    const double step = map.grid.stepDegrees;
    const Geometry world = theWorld();
    contours(map, hour, levels, false, [&](OGRGeometryH geometry, double value, const PaddedGrid& grid) {
        const std::optional<std::size_t> level = levelIndex(value, levels);
        if (!level || geometry == nullptr) return;
        toDegrees(geometry, grid, step);
        const Geometry clipped(OGR_G_Intersection(geometry, world.get()), OGR_G_DestroyGeometry);
        if (clipped) addLines(clipped.get(), lines[*level]);
    });
    return lines;
}

std::vector<std::vector<GeoPolygon>> mufAreas(const WorldMap& map, std::size_t hour, const std::vector<float>& levels) {
    std::vector<std::vector<GeoPolygon>> areas(levels.size());
    const double step = map.grid.stepDegrees;
    const Geometry world = theWorld();
    contours(map, hour, levels, true, [&](OGRGeometryH geometry, double lowest, const PaddedGrid& grid) {
        const std::optional<std::size_t> level = levelIndex(lowest, levels);
        if (!level || geometry == nullptr) return;
        for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) {
            OGRGeometryH polygon = OGR_G_GetGeometryRef(geometry, i);
            toDegrees(polygon, grid, step);
            const Geometry clipped(OGR_G_Intersection(polygon, world.get()), OGR_G_DestroyGeometry);
            if (clipped) addPolygons(clipped.get(), areas[*level]);
        }
    });
    return areas;
}

}  // namespace tarvelo
