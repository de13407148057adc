// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map for globes: KML with one GroundOverlay of the bare world map for
// each hour, over the whole Earth, each with the hour as its TimeSpan so
// that a time slider plays the day, and the transmitter as a Placemark.

#include <string>
#include <vector>

#include "app/pictures/map_picture.hpp"

namespace tarvelo {

// The KML naming, for each hour of the map in order, its picture's file as
// pictureNames gives it, relative to the KML's place.
std::string mapKml(const MapPicture& map, const std::vector<std::string>& pictureNames);

// The KML and its pictures in one KMZ: doc.kml first, the pictures in files/.
std::string mapKmz(const MapPicture& map, PictureSize size);

// The pictures' names beside FILE.kml: FILE-HH.png for each UTC hour HH.
std::vector<std::string> kmlPicturePaths(const std::string& kmlPath, const std::vector<int>& hourLabels);

}  // namespace tarvelo
