// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map as a picture: the MUF from one transmitter to every point of the
// Earth, one pixel at a time. Each pixel's centre is projected back to a
// latitude and longitude and the model is run there, so the map is exact
// wherever one looks and a larger picture is a finer map. Over it go the
// land, the day and night line, range rings, bearing lines, the marked places
// and, when asked, the Maidenhead fields.

#include <optional>
#include <string>
#include <vector>

#include "app/pictures/map_frame.hpp"
#include "app/pictures/picture_format.hpp"
#include "app/pictures/text_box.hpp"
#include "app/views/amateur_bands.hpp"
#include "base/progress_count.hpp"
#include "dialogue/case_record.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

struct MapPicture {
    Site from;  // the transmitter, named in the title
    PathDate date;
    int year = 2000;  // places the sun for the day and night line
    SolarActivity solar;
    std::vector<int> hourLabels;      // the UTC hours drawn, one map each
    std::optional<AmateurBand> band;  // good, open or closed instead of the MUF
    MapProjection projection = MapProjection::azimuthal;
    std::vector<Site> marks;  // each a ring with its label
    bool gridSquares = false;
    int threads = 1;
    PathWay way = PathWay::shortPath;  // points without a long path stay background
    ProgressCount* progress = nullptr;  // counts each pixel of the map once for every hour
};

// A one-hour map's frame and key, which the drawing and its tests share: the
// MUF's colour bar is keyBarWidth wide from keyLeft, from 0 MHz at keyBottom
// to topMhz at keyTop. Runs the model over the map to find its top.
struct MapLayout {
    MapFrame frame;
    double keyLeft;
    double keyBarWidth;
    double keyTop;
    double keyBottom;
    float topMhz;
};
MapLayout mapLayout(const MapPicture& map, PictureSize size);

// Where a one-hour map lies in a picture of this size, without running the
// model: what turns a place in the picture back into a point of the Earth.
MapFrame mapFrame(const MapPicture& map, PictureSize size);

// The points under the centres of the frame's pixels that lie on the map,
// row by row from the top, as the model takes them.
std::vector<Position> mapPixelPositions(const MapFrame& frame);

// The texts of a one-hour map picture in the order drawn, each with the box
// it takes: how its labels were laid out.
std::vector<TextBox> mapTextBoxes(const MapPicture& map, PictureSize size);

// The whole file's bytes. One hour gives one map; several give a PDF page
// each, a GIF frame each, or a PNG or SVG sheet of small maps under one key.
std::string renderMapPicture(const MapPicture& map, PictureFormat format, PictureSize size);

// The map alone, for a web map or a globe to lay over its own: the world
// projection filling the picture, twice as wide as high and as large as
// fits in the size asked for, without title, key, land or lines, and
// transparent where the map has no value. One PNG for each hour.
PictureSize bareMapSize(PictureSize size);
std::vector<std::string> renderBareMaps(const MapPicture& map, PictureSize size);

// The world file that places a bare map of that size on the Earth: the
// pixel's width and height in degrees (negative, rows running south), the
// two rotations between them, and the longitude and latitude of the centre
// of the top left pixel, one a line.
std::string bareMapWorldFile(PictureSize bareSize);

}  // namespace tarvelo
