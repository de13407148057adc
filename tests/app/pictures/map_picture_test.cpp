// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/map_picture.hpp"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "app/pictures/drawing.hpp"
#include "app/pictures/home_map.hpp"
#include "app/pictures/png_pixels.hpp"
#include "geometry/solar_position.hpp"
#include "prediction/day_table.hpp"
#include "prediction/point_map.hpp"

namespace tarvelo {
namespace {

constexpr int kLocalNoonThere = 22;  // UTC at kMidPacific

MapFrame::PicturePoint centreOf(const MapFrame& frame) {
    return {frame.left + frame.width / 2.0, frame.top + frame.height / 2.0};
}

// The MUF the key's bar shows at the height whose colour is nearest the
// pixel's: the picture read as a reader reads it.
float keyReading(const PngPixels& picture, const MapLayout& layout, const Colour& pixel) {
    const int x = static_cast<int>(layout.keyLeft + layout.keyBarWidth / 2.0);
    double best = std::numeric_limits<double>::max();
    double bestY = layout.keyBottom;
    for (int y = static_cast<int>(std::ceil(layout.keyTop)) + 1; y < static_cast<int>(layout.keyBottom) - 1; ++y) {
        const double distance = colourDistance(picture.at(x, y), pixel);
        if (distance < best) {
            best = distance;
            bestY = y + 0.5;
        }
    }
    return static_cast<float>((layout.keyBottom - bestY) / (layout.keyBottom - layout.keyTop)) * layout.topMhz;
}

// The pixel under a marked place is the model's at that place, in the
// colour the key gives its MUF, on either projection.
TEST(MapPicture, AMarkedPlaceHasTheKeysColourForItsMuf) {
    const GeoPoint sea{kMidPacific.latitude, eastLongitude(kMidPacific.longitude)};
    ASSERT_GT(sunElevationDegrees({2026, 6, 21, kLocalNoonThere, 0}, sea), 10.0) << "the place must be in daylight";
    MapPicture map = homeMap({kLocalNoonThere});
    const float muf = computeDayTable(modelInputs({map.from.latitude, map.from.longitude},
                                                  {kMidPacific.latitude, kMidPacific.longitude}, 6.0f, 21.0f,
                                                  100.0f))[kLocalNoonThere];
    for (const MapProjection projection : {MapProjection::azimuthal, MapProjection::world}) {
        SCOPED_TRACE(projection == MapProjection::azimuthal ? "azimuthal" : "world");
        map.projection = projection;
        const PictureSize size{900, 525};
        const PngPixels picture(renderMapPicture(map, PictureFormat::png, size));
        ASSERT_TRUE(picture.valid());
        const MapLayout layout = mapLayout(map, size);
        const MapFrame::PicturePoint at = layout.frame.pictureOf(sea);
        const Colour pixel = picture.at(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
        // A pixel is about 100 km across here, where the MUF changes slowly.
        EXPECT_NEAR(keyReading(picture, layout, pixel), muf, 1.0f);
    }
}

// Where the sun is down the MUF's colour is darkened, and only there: at
// 06 UTC near the equinox the sun stands over 90E, so that 20S 70E is in full
// day and 110W in full night (longitudes west of Greenwich positive, as
// the model has them).
TEST(MapPicture, TheNightSideIsWhereTheSunIsDown) {
    MapPicture map = homeMap({6});
    map.date = {3, 20};
    map.marks.clear();
    map.projection = MapProjection::world;
    const PictureSize size{900, 525};
    const PngPixels picture(renderMapPicture(map, PictureFormat::png, size));
    ASSERT_TRUE(picture.valid());
    const MapLayout layout = mapLayout(map, size);
    struct Place {
        float latitude;
        float longitude;
        double shade;
    };
    for (const Place place : {Place{-20.0f, -70.0f, 1.0}, Place{0.0f, 110.0f, kNightShade}}) {
        SCOPED_TRACE(place.longitude);
        const float muf = computeDayTable(modelInputs({map.from.latitude, map.from.longitude},
                                                      {place.latitude, place.longitude}, 3.0f, 20.0f, 100.0f))[6];
        const Colour lit = rampColour(muf, layout.topMhz);
        const Colour expected{lit.red * place.shade, lit.green * place.shade, lit.blue * place.shade};
        const MapFrame::PicturePoint at =
            layout.frame.pictureOf(GeoPoint{place.latitude, eastLongitude(place.longitude)});
        const Colour pixel = picture.at(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
        // A pixel is about 45 km across, where the MUF changes slowly.
        EXPECT_LT(colourDistance(pixel, expected), 0.05) << pixel.red << " " << pixel.green << " " << pixel.blue;
    }
}

// The transmitter's dot is a circle alone: no line joins it to the last
// label drawn before it, as a path left open would.
TEST(MapPicture, TheTransmitterIsADotWithoutATail) {
    MapPicture map = homeMap({kLocalNoonThere});
    map.marks.clear();  // the bearings' labels are then the last text before the dot
    const std::string svg = renderMapPicture(map, PictureFormat::svg, PictureSize{900, 525});
    const std::size_t dot = svg.find("fill:rgb(85%,10%,10%)");
    ASSERT_NE(dot, std::string::npos);
    const std::size_t start = svg.find(" d=\"", dot);
    const std::string path = svg.substr(start, svg.find('"', start + 4) - start);
    EXPECT_EQ(path.find(" L "), std::string::npos) << path;
}

// The rim of the azimuthal map is the antipode, and the raster reaches it:
// computed just inside, background just outside.
TEST(MapPicture, TheAntipodeLiesOnTheRim) {
    const MapPicture map = homeMap({14});
    const PictureSize size{600, 400};
    const MapLayout layout = mapLayout(map, size);
    const MapFrame& frame = layout.frame;
    const GeoPoint antipode{-frame.centre.latitude, frame.centre.longitude + 180.0};
    const MapFrame::PicturePoint at = frame.pictureOf(antipode);
    const MapFrame::PicturePoint centre = centreOf(frame);
    EXPECT_NEAR(std::hypot(at.x - centre.x, at.y - centre.y), frame.width / 2.0, 1e-6);

    const PngPixels picture(renderMapPicture(map, PictureFormat::png, size));
    ASSERT_TRUE(picture.valid());
    // Along the rim's lowest point, below the centre: bearing 180.
    const int x = static_cast<int>(centre.x) + 3;
    const int rim = frame.top + frame.height;
    EXPECT_FALSE(picture.is(x, rim - 3, kBackgroundColour));
    EXPECT_TRUE(picture.is(x, rim + 3, kBackgroundColour));
}

std::string gifBytes;
std::size_t gifOffset = 0;

int readGif(GifFileType*, GifByteType* data, int length) {
    const std::size_t count = std::min(static_cast<std::size_t>(length), gifBytes.size() - gifOffset);
    std::memcpy(data, gifBytes.data() + gifOffset, count);
    gifOffset += count;
    return static_cast<int>(count);
}

bool loopsForEver(const SavedImage& frame) {
    for (int block = 0; block + 1 < frame.ExtensionBlockCount; ++block) {
        const ExtensionBlock& name = frame.ExtensionBlocks[block];
        const ExtensionBlock& count = frame.ExtensionBlocks[block + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0) {
            return count.ByteCount == 3 && count.Bytes[0] == 1 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
        }
    }
    return false;
}

// Every hour of the day as a frame of a second, looping, on one palette.
TEST(MapPicture, AllHoursAnimateAsALoopingGif) {
    MapPicture map = homeMap(everyHourLabel());
    map.projection = MapProjection::world;
    gifBytes = renderMapPicture(map, PictureFormat::gif, {300, 200});
    gifOffset = 0;
    int error = 0;
    GifFileType* gif = DGifOpen(nullptr, readGif, &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 300);
    EXPECT_EQ(gif->SHeight, 200);
    ASSERT_EQ(gif->ImageCount, 24);
    EXPECT_NE(gif->SColorMap, nullptr);
    EXPECT_TRUE(loopsForEver(gif->SavedImages[0]));
    for (int frame = 0; frame < gif->ImageCount; ++frame) {
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, frame, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 100);
        EXPECT_EQ(gif->SavedImages[frame].ImageDesc.ColorMap, nullptr) << "frame " << frame << " has its own palette";
    }
    EXPECT_NE(std::memcmp(gif->SavedImages[0].RasterBits, gif->SavedImages[12].RasterBits, 300 * 200), 0)
        << "noon and midnight look alike";
    DGifCloseFile(gif, &error);
}

// Every text of a map with every preset marked, on either projection and
// at the sizes of a screen and of a phone: inside the picture, and clear of
// every other text. A label that has no room is left out, and the key says
// how many. The caption under the map is among them.
TEST(MapPicture, LabelsKeepClearOfEachOtherTheKeyAndTheEdges) {
    MapPicture map = homeMap({12});
    map.marks.clear();
    for (const Destination& destination : builtInStations().destinations)
        map.marks.push_back({destination.label, destination.latitude, destination.longitude});
    for (const MapProjection projection : {MapProjection::azimuthal, MapProjection::world}) {
        map.projection = projection;
        for (const PictureSize size : {PictureSize{1200, 700}, PictureSize{600, 400}, PictureSize{400, 400}}) {
            SCOPED_TRACE((projection == MapProjection::azimuthal ? "azimuthal " : "world ") +
                         std::to_string(size.width) + "x" + std::to_string(size.height));
            const std::vector<TextBox> boxes = mapTextBoxes(map, size);
            const TextBox page{"", 0.0, 0.0, static_cast<double>(size.width), static_cast<double>(size.height)};
            std::size_t marksShown = 0;
            std::optional<int> leftOut;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const TextBox& box = boxes[i];
                EXPECT_TRUE(boxWithin(box, page)) << "\"" << box.text << "\" is cut off at " << box.left << ","
                                                  << box.top << " to " << box.right << "," << box.bottom;
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(boxesMeet(box, boxes[j])) << "\"" << box.text << "\" covers \"" << boxes[j].text << "\"";
                }
                marksShown += static_cast<std::size_t>(std::count_if(
                    map.marks.begin(), map.marks.end(), [&](const Site& mark) { return mark.label == box.text; }));
                if (box.text.ends_with(" left out")) leftOut = std::stoi(box.text);
            }
            EXPECT_EQ(marksShown + static_cast<std::size_t>(leftOut.value_or(0)), map.marks.size());
            // The caption that says the map's sharp steps are the model's.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                    [](const TextBox& box) { return box.text.starts_with("Sharp steps"); }));
            // At full size nearly every preset has its label.
            if (size.width == 1200) {
                EXPECT_GE(marksShown, map.marks.size() - 2);
            }
        }
    }
}

}  // namespace
}  // namespace tarvelo
