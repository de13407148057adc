// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/geo/geotiff_file.hpp"

#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "app/geo/gdal_session.hpp"

namespace tarvelo {

namespace {

constexpr int kWgs84 = 4326;

using Dataset = std::unique_ptr<void, decltype(&GDALClose)>;
using SpatialReference = std::unique_ptr<void, decltype(&OSRDestroySpatialReference)>;

void placeOnTheEarth(GDALDatasetH dataset, float stepDegrees) {
    std::array<double, 6> transform{-180.0, stepDegrees, 0.0, 90.0, 0.0, -static_cast<double>(stepDegrees)};
    if (GDALSetGeoTransform(dataset, transform.data()) != CE_None) GdalSession::fail("cannot place the GeoTIFF");
    const SpatialReference wgs84(OSRNewSpatialReference(nullptr), OSRDestroySpatialReference);
    if (OSRImportFromEPSG(wgs84.get(), kWgs84) != OGRERR_NONE || GDALSetSpatialRef(dataset, wgs84.get()) != CE_None) {
        GdalSession::fail("cannot give the GeoTIFF its coordinates");
    }
}

void writeHour(GDALDatasetH dataset, const WorldMap& map, std::size_t hour) {
    const std::size_t points = map.values.pointCount();
    std::vector<float> mufs(points, std::numeric_limits<float>::quiet_NaN());
    for (std::size_t point = 0; point < points; ++point) {
        if (const std::optional<float> muf = map.values.muf(hour, point)) mufs[point] = *muf;
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, static_cast<int>(hour) + 1);
    GDALSetRasterNoDataValue(band, std::numeric_limits<double>::quiet_NaN());
    const std::string label = std::to_string(map.request.hours[hour]);
    GDALSetDescription(band, ("MUF at " + label + " UTC, MHz").c_str());
    GDALSetMetadataItem(band, "UTC_HOUR", label.c_str(), nullptr);
    const auto columns = static_cast<int>(map.grid.longitudes.size());
    const auto rows = static_cast<int>(map.grid.latitudes.size());
    if (GDALRasterIO(band, GF_Write, 0, 0, columns, rows, mufs.data(), columns, rows, GDT_Float32, 0, 0) != CE_None) {
        GdalSession::fail("cannot write the GeoTIFF");
    }
}

}  // namespace

std::string geoTiffOf(const WorldMap& map) {
    const GdalSession session;
    const std::string name = GdalSession::memoryFileName("tif");
    {
        // Deflated with the floating-point predictor: a smooth field of
        // floats shrinks to about a third.
        const std::array<const char*, 4> options{"COMPRESS=DEFLATE", "PREDICTOR=3", "INTERLEAVE=BAND", nullptr};
        const Dataset dataset(
            GDALCreate(GDALGetDriverByName("GTiff"), name.c_str(), static_cast<int>(map.grid.longitudes.size()),
                       static_cast<int>(map.grid.latitudes.size()), static_cast<int>(map.request.hours.size()),
                       GDT_Float32, const_cast<char**>(options.data())),
            GDALClose);
        if (!dataset) GdalSession::fail("cannot make the GeoTIFF");
        placeOnTheEarth(dataset.get(), map.grid.stepDegrees);
        for (std::size_t hour = 0; hour < map.request.hours.size(); ++hour) writeHour(dataset.get(), map, hour);
    }
    return takeMemoryFile(name);
}

}  // namespace tarvelo
