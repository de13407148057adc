// SPDX-License-Identifier: GPL-3.0-or-later
// The heat map read back from its PNG: its cells against its own key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pictures/plot.hpp"
#include "app/pictures/png_pixels.hpp"
#include "app/views/amateur_bands.hpp"

namespace tarvelo {
namespace {

constexpr PictureSize kSize{};

// Cells wide and tall enough for their numbers.
HeatMap mufMap() {
    DayTable quiet{};
    quiet.fill(9.0f);
    quiet[3] = 0.0f;
    DayTable busy{};
    busy.fill(21.0f);
    busy[15] = 38.0f;
    return HeatMap{{"MUF"}, {{"quiet", quiet}, {"busy", busy}}, {}, std::nullopt};
}

bool onPage(double x, double y) { return x >= 0.0 && y >= 0.0 && x < kSize.width && y < kSize.height; }

// The height in the colour scale whose colour is nearest the given one.
double scaleHeightOf(const PngPixels& picture, const HeatMapFrame& frame, const Colour& colour) {
    const double x = frame.scaleLeft + frame.scaleWidth / 2.0;
    double best = frame.top;
    for (double y = frame.top + 1.0; y < frame.bottom - 1.0; y += 1.0) {
        if (colourDistance(picture.at(x, y), colour) < colourDistance(picture.at(x, best), colour)) best = y;
    }
    return best;
}

double luminance(const Colour& colour) { return 0.3 * colour.red + 0.59 * colour.green + 0.11 * colour.blue; }

// The extreme cells take the key's colours at its ends, low at the bottom,
// and every cell's number stands out from the cell it is in.
TEST(HeatMapPicture, CellsTakeTheKeysColoursAndShowTheirNumbers) {
    const HeatMap map = mufMap();
    const PngPixels picture(renderPicture(map, PictureFormat::png, kSize));
    ASSERT_TRUE(picture.valid());
    const HeatMapFrame frame = heatMapFrame(map, kSize);
    ASSERT_TRUE(onPage(frame.scaleLeft, frame.top) && onPage(frame.scaleLeft + frame.scaleWidth, frame.bottom))
        << "the key lies off the page";

    // A cell's middle is under its number: its colour is read at a corner.
    auto cellColour = [&](std::size_t row, int hour) {
        return picture.at(frame.xOfHour(hour) - frame.cellWidth() * 0.4, frame.yOfRow(row) - frame.cellHeight() * 0.4);
    };
    const Colour lowest = cellColour(0, 3);
    const Colour highest = cellColour(1, 15);
    const double keyX = frame.scaleLeft + frame.scaleWidth / 2.0;
    EXPECT_LT(colourDistance(lowest, picture.at(keyX, frame.bottom - 1.0)), 0.05) << "0 MHz is the key's bottom";
    const double lowY = scaleHeightOf(picture, frame, lowest);
    const double highY = scaleHeightOf(picture, frame, highest);
    EXPECT_GT(lowY, highY) << "the highest MUF's colour stands higher in the key than the lowest's";
    EXPECT_LT(colourDistance(highest, picture.at(keyX, highY)), 0.05);

    for (const auto& [row, hour] : {std::pair<std::size_t, int>{0, 3}, {0, 10}, {1, 0}, {1, 15}}) {
        SCOPED_TRACE("row " + std::to_string(row) + ", hour " + std::to_string(hour));
        const Colour cell = cellColour(row, hour);
        double strongest = 0.0;
        for (double dy = -5.0; dy <= 5.0; dy += 1.0)
            for (double dx = -8.0; dx <= 8.0; dx += 1.0)
                strongest = std::max(strongest, std::abs(luminance(picture.at(frame.xOfHour(hour) + dx,
                                                                              frame.yOfRow(row) + dy)) -
                                                         luminance(cell)));
        EXPECT_GT(strongest, 0.4) << "the number is not to be seen in its cell";
    }
}

// A band's cells take the key's colours of good, open and closed, which the
// key lists in that order from the top.
TEST(HeatMapPicture, BandCellsTakeTheKeysGoodOpenAndClosed) {
    const AmateurBand twenty{20, 14.0f};
    DayTable mufs{};
    mufs.fill(5.0f);  // closed
    mufs[0] = 30.0f;  // good: 14 is at or below the FOT, 25.5
    mufs[1] = 15.0f;  // open: above the FOT, at or below the MUF
    const HeatMap map{{"Bands"}, {{"20 m", mufs}}, {twenty}, std::nullopt};
    const PngPixels picture(renderPicture(map, PictureFormat::png, kSize));
    ASSERT_TRUE(picture.valid());
    const HeatMapFrame frame = heatMapFrame(map, kSize);
    const double keyX = frame.bandKeyLeft + frame.bandKeySide / 2.0;
    ASSERT_TRUE(onPage(frame.bandKeyLeft + frame.bandKeySide, frame.bandKeyMiddle + 2 * frame.bandKeyStep))
        << "the key lies off the page";

    const std::vector<std::string> states = {"good", "open", "closed"};
    for (int state = 0; state < 3; ++state) {
        SCOPED_TRACE(states[static_cast<std::size_t>(state)]);
        const Colour key = picture.at(keyX, frame.bandKeyMiddle + state * frame.bandKeyStep);
        EXPECT_GT(colourDistance(key, kBackgroundColour), 0.05) << "no key square here";
        EXPECT_LT(colourDistance(picture.at(frame.xOfHour(state), frame.yOfRow(0)), key), 0.02);
    }
}

// Rows meet without a line of background between them at any size: a seam
// shows where one row's bottom edge and the next one's top are rounded apart.
TEST(HeatMapPicture, RowsMeetWithoutASeamAtAnySize) {
    DayTable mufs{};
    mufs.fill(15.0f);
    const std::vector<HeatMapRow> rows(12, HeatMapRow{"month", mufs});
    // Four title lines, as the year view has.
    const HeatMap map{{"Year", "from", "to", "days"}, rows, {}, std::nullopt};
    std::vector<PictureSize> sizes = {{3000, 1800}};
    for (int height = 400; height <= 1800; height += 23) sizes.push_back({height * 5 / 3, height});
    for (const PictureSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const PngPixels picture(renderPicture(map, PictureFormat::png, size));
        ASSERT_TRUE(picture.valid());
        const HeatMapFrame frame = heatMapFrame(map, size);
        // Left of the numbers, which stand in the middle of each cell.
        const double x = frame.left + frame.cellWidth() * 0.1;
        const Colour cell = picture.at(x, frame.yOfRow(0));
        for (double y = std::round(frame.top) + 1.0; y < std::round(frame.bottom) - 1.0; y += 1.0) {
            ASSERT_LT(colourDistance(picture.at(x, y), cell), 0.01) << "seam at y = " << y;
        }
    }
}

// In a small picture cells too small for a readable number are left plain,
// and the key's words are still drawn at a readable size, 9 px or more:
// "good", from the top of its d to the foot of its g, spans 8 rows or more.
TEST(HeatMapPicture, SmallPicturesLeaveOutNumbersTooSmallToRead) {
    const PictureSize small{600, 400};
    DayTable mufs{};
    mufs.fill(15.0f);
    const HeatMap crowded{{"Crowded"}, std::vector<HeatMapRow>(30, HeatMapRow{"row", mufs}), {}, std::nullopt};
    const PngPixels plain(renderPicture(crowded, PictureFormat::png, small));
    ASSERT_TRUE(plain.valid());
    const HeatMapFrame frame = heatMapFrame(crowded, small);
    const Colour cell = plain.at(frame.left + 2.0, frame.yOfRow(4));
    for (double dx = -6.0; dx <= 6.0; dx += 1.0)
        EXPECT_LT(colourDistance(plain.at(frame.xOfHour(10) + dx, frame.yOfRow(4)), cell), 0.01) << "a number";

    const HeatMap bands{{"Bands"}, {{"20 m", mufs}}, {AmateurBand{20, 14.0f}}, std::nullopt};
    const PngPixels keyed(renderPicture(bands, PictureFormat::png, small));
    const HeatMapFrame bandFrame = heatMapFrame(bands, small);
    // The word "good" beside the first square, from its left.
    const double wordLeft = bandFrame.bandKeyLeft + bandFrame.bandKeySide * 1.5;
    int inked = 0;
    for (double y = bandFrame.bandKeyMiddle - 10.0; y <= bandFrame.bandKeyMiddle + 10.0; y += 1.0) {
        bool ink = false;
        for (double x = wordLeft; x < wordLeft + 30.0 && x < small.width; x += 1.0)
            ink = ink || colourDistance(keyed.at(x, y), kBackgroundColour) > 0.3;
        inked += ink ? 1 : 0;
    }
    EXPECT_GE(inked, 8) << "the key's words are too small to read";
}

}  // namespace
}  // namespace tarvelo
