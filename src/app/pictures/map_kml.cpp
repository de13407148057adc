// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/map_kml.hpp"

#include <chrono>

#include "app/inputs/number_text.hpp"
#include "app/pictures/zip_archive.hpp"
#include "app/views/view_text.hpp"
#include "geometry/great_circle.hpp"

namespace tarvelo {

namespace {

std::string xmlText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string twoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// An hour of the map's day as KML writes time: 2031-06-21T13:00:00Z. The
// hour after 23 is the next day's midnight.
std::string kmlTime(const MapPicture& map, int hourLabel) {
    using namespace std::chrono;
    const sys_days day{year{map.year} / month{static_cast<unsigned>(map.date.month)} /
                       std::chrono::day{static_cast<unsigned>(map.date.day)}};
    const sys_time<hours> instant = day + hours{hourLabel};
    const year_month_day date{floor<days>(instant)};
    const auto hour = static_cast<unsigned>((instant - floor<days>(instant)).count());
    return std::to_string(static_cast<int>(date.year())) + "-" + twoDigits(static_cast<unsigned>(date.month())) + "-" +
           twoDigits(static_cast<unsigned>(date.day())) + "T" + twoDigits(hour) + ":00:00Z";
}

std::string placemark(const Site& from) {
    return "<Placemark><name>" + xmlText(placeName(from)) + "</name><Point><coordinates>" +
           shortestDecimal(eastLongitude(from.longitude)) + "," + shortestDecimal(from.latitude) +
           "</coordinates></Point></Placemark>\n";
}

std::string groundOverlay(const MapPicture& map, int hourLabel, const std::string& pictureName) {
    return "<GroundOverlay><name>" + std::to_string(hourLabel) + " UTC</name>" + "<TimeSpan><begin>" +
           kmlTime(map, hourLabel) + "</begin><end>" + kmlTime(map, hourLabel + 1) + "</end></TimeSpan>" +
           "<Icon><href>" + xmlText(pictureName) + "</href></Icon>" +
           "<LatLonBox><north>90</north><south>-90</south><east>180</east><west>-180</west></LatLonBox>"
           "</GroundOverlay>\n";
}

}  // namespace

std::string mapKml(const MapPicture& map, const std::vector<std::string>& pictureNames) {
    const std::string subject = map.band ? std::to_string(map.band->metres) + " m" : "MUF";
    std::string kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n";
    kml += "<Document><name>" + xmlText(subject + " from " + placeName(map.from)) + "</name><description>" +
           xmlText(dateText(map.date) + ", " + solarText(map.solar)) + "</description>\n";
    kml += placemark(map.from);
    for (std::size_t hour = 0; hour < map.hourLabels.size(); ++hour) {
        kml += groundOverlay(map, map.hourLabels[hour], pictureNames[hour]);
    }
    return kml + "</Document>\n</kml>\n";
}

std::string mapKmz(const MapPicture& map, PictureSize size) {
    std::vector<std::string> pictures = renderBareMaps(map, size);
    std::vector<std::string> names;
    for (const int hour : map.hourLabels) names.push_back("files/muf-" + twoDigits(static_cast<unsigned>(hour)) + ".png");
    std::vector<ArchivedFile> files{{"doc.kml", mapKml(map, names)}};
    for (std::size_t hour = 0; hour < pictures.size(); ++hour) files.push_back({names[hour], std::move(pictures[hour])});
    return zipArchive(files);
}

std::vector<std::string> kmlPicturePaths(const std::string& kmlPath, const std::vector<int>& hourLabels) {
    const std::size_t dot = kmlPath.rfind('.');
    std::vector<std::string> paths;
    for (const int hour : hourLabels) {
        paths.push_back(kmlPath.substr(0, dot) + "-" + twoDigits(static_cast<unsigned>(hour)) + ".png");
    }
    return paths;
}

}  // namespace tarvelo
