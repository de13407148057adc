// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/picture_file.hpp"

#include <filesystem>
#include <stdexcept>
#include <type_traits>

#include "app/inputs/number_text.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/map_kml.hpp"
#include "platform/file_place.hpp"

namespace tarvelo {

namespace {

// Large enough for a poster, small enough for cairo's image surfaces.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8000;

std::optional<int> side(std::string_view text) {
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < kSmallestSide || *value > kLargestSide) return std::nullopt;
    return value;
}

PictureSize pictureSize(const std::string& text) {
    if (text.empty()) return {};
    const std::size_t cross = text.find_first_of("xX");
    const std::optional<int> width =
        cross == std::string::npos ? std::nullopt : side(std::string_view(text).substr(0, cross));
    const std::optional<int> height =
        cross == std::string::npos ? std::nullopt : side(std::string_view(text).substr(cross + 1));
    if (!width || !height) {
        throw badArgument("--size", text,
                          "give WIDTHxHEIGHT, each " + std::to_string(kSmallestSide) + " to " +
                              std::to_string(kLargestSide) + " (pixels for PNG, points for SVG and PDF)");
    }
    return {*width, *height};
}

// Both would be written in turn, and the picture lost under the text.
bool sameFile(const std::string& path, const std::string& outputFile) {
    if (outputFile.empty()) return false;
    const std::optional<std::string> picture = platform::resolvedPlace(path);
    const bool samePlace = picture && picture == platform::resolvedPlace(outputFile);
    // Two names of one file that no link explains: a hard link, a bind mount.
    std::error_code linkError;  // equivalent() fails while either file is missing
    return samePlace || std::filesystem::equivalent(path, outputFile, linkError);
}

void checkOwnFile(const std::string& path, const std::string& outputFile) {
    if (sameFile(path, outputFile)) {
        throw badArgument("--plot", path, "-o names this file too; give the picture a file of its own");
    }
}

}  // namespace

void checkBesideFiles(const PictureRequest& picture, const std::string& outputFile) {
    for (const std::string& beside : picture.besideFiles) {
        if (sameFile(beside, outputFile)) {
            throw badArgument("--plot", picture.path, "-o names " + beside + ", which goes beside the picture");
        }
    }
}

std::optional<PictureRequest> resolvePicture(const std::string& path, const std::string& size,
                                             const std::string& outputFile, MapFormats mapFormats) {
    if (path.empty()) {
        if (!size.empty()) throw badArgument("--size", size, "sizes a picture: give --plot FILE with it");
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    const bool ofMap = mapFormats == MapFormats::allowed;
    const bool drawing = format == PictureFormat::png || format == PictureFormat::svg || format == PictureFormat::pdf;
    if (!format || (!drawing && !ofMap)) {
        throw badArgument("--plot", path,
                          ofMap ? "the picture formats are .png, .svg, .pdf, .gif, .tif, .kml and .kmz"
                                : "the picture formats are .png, .svg and .pdf");
    }
    checkOwnFile(path, outputFile);
    return PictureRequest{path, *format, pictureSize(size), false, {}};
}

namespace {

template <typename Render>
std::invoke_result_t<Render> drawn(const PictureRequest& request, Render render) {
    try {
        return render();
    } catch (const std::runtime_error& error) {
        throw SystemRefusal(request.path + ": " + error.what());
    }
}

}  // namespace

std::string pictureBytes(const PictureRequest& request, const Chart& chart) {
    return drawn(request, [&] { return renderPicture(chart, request.format, request.size); });
}

std::string soundingPictureBytes(const PictureRequest& request, const SoundingChart& chart) {
    return drawn(request, [&] { return renderSoundingChart(chart, request.format, request.size); });
}

namespace {

// The KML, then its pictures, named in it as they are beside it.
std::vector<std::string> kmlFiles(const PictureRequest& request, const MapPicture& map) {
    std::vector<std::string> names;
    for (const std::string& path : request.besideFiles) names.push_back(path.substr(path.rfind('/') + 1));
    std::vector<std::string> files{mapKml(map, names)};
    std::vector<std::string> pictures = renderBareMaps(map, request.size);
    files.insert(files.end(), std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));
    return files;
}

}  // namespace

std::vector<std::string> mapPictureFiles(const PictureRequest& request, const MapPicture& map) {
    return drawn(request, [&] {
        if (request.format == PictureFormat::kmz) return std::vector<std::string>{mapKmz(map, request.size)};
        if (request.format == PictureFormat::kml) return kmlFiles(request, map);
        if (!request.bare) return std::vector<std::string>{renderMapPicture(map, request.format, request.size)};
        return std::vector<std::string>{renderBareMaps(map, request.size).front(),
                                        bareMapWorldFile(bareMapSize(request.size))};
    });
}

std::string worldFilePath(const std::string& picturePath) {
    const std::size_t dot = picturePath.rfind('.');
    const bool upper = dot + 1 < picturePath.size() && picturePath[dot + 1] == 'P';
    return picturePath.substr(0, dot) + (upper ? ".PGW" : ".pgw");
}

}  // namespace tarvelo
