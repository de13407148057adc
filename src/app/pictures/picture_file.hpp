// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --plot FILE and --size WxH: a view's picture as a file. Both are checked
// before anything is computed, so that a picture that could not be written
// costs no work and leaves nothing behind.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/pictures/map_picture.hpp"
#include "app/pictures/plot.hpp"
#include "app/pictures/sounding_chart.hpp"

namespace tarvelo {

struct PictureRequest {
    std::string path;
    PictureFormat format;
    PictureSize size;
    bool bare = false;                     // the map alone, for other maps to show
    std::vector<std::string> besideFiles;  // written with the picture, in this order
};

// Every view's picture is a still; the map's may also be an animation or
// one of the files of geographic programs.
enum class MapFormats { refused, allowed };

// Nothing when no picture is asked for. Raises a UsageError for an unknown
// extension, the file that -o also names, a size that is no WxH within
// limits, or a size without a picture. Whether the file can be written is
// checked with the command's other outputs.
std::optional<PictureRequest> resolvePicture(const std::string& path, const std::string& size,
                                             const std::string& outputFile, MapFormats mapFormats = MapFormats::refused);

// The file's bytes of the chart drawn in the requested format. Raises a
// SystemRefusal that names the picture when it cannot be drawn.
std::string pictureBytes(const PictureRequest& request, const Chart& chart);
std::string soundingPictureBytes(const PictureRequest& request, const SoundingChart& chart);
// The map's picture file, then the files beside it.
std::vector<std::string> mapPictureFiles(const PictureRequest& request, const MapPicture& map);

// Raises a UsageError when -o names one of the files beside the picture.
void checkBesideFiles(const PictureRequest& picture, const std::string& outputFile);

// The world file beside a bare PNG: FILE.pgw for FILE.png.
std::string worldFilePath(const std::string& picturePath);

}  // namespace tarvelo
