// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/plot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/pictures/drawing.hpp"
#include "app/pictures/png_pixels.hpp"

#include "dialogue/stations.hpp"
#include "prediction/day_table.hpp"

namespace tarvelo {
namespace {

DayTable homeToTokyo() {
    const Stations& stations = builtInStations();
    const Site home = homeSite(stations.home);
    const Site tokyo = destinationSite(*stations.destination(5));
    return computeDayTable(modelInputs({home.latitude, home.longitude}, {tokyo.latitude, tokyo.longitude}, 6.0f, 21.0f,
                                       100.0f));
}

TEST(CurvePicture, FrequencyScaleHoldsTheHighestMufAndTheFlag) {
    DayTable mufs{};
    mufs.fill(10.0f);
    mufs[7] = 41.2f;
    const CurveChart high{{}, mufs, false, 44.0f, std::nullopt, "MUF", std::nullopt};
    EXPECT_GE(curveFrame(high, {}).topMhz, 45.0f);
    mufs[7] = 12.0f;
    const CurveChart low{{}, mufs, false, std::nullopt, std::nullopt, "MUF", std::nullopt};
    EXPECT_GE(curveFrame(low, {}).topMhz, 30.0f) << "the 10 m band stays on a quiet day's chart";
}

// A flag on a band's lower edge (14 MHz, 20 m) leaves the band line to be
// seen between its dashes, and the ticks of the frequency scale between the
// bands have light rules across the frame.
TEST(CurvePicture, FlagLineIsDashedOverTheBandLineAndTicksHaveRules) {
    DayTable mufs{};
    mufs.fill(8.0f);
    const CurveChart chart{{}, mufs, false, 14.0f, std::nullopt, "MUF", std::nullopt};
    const PictureSize size{};
    const PngPixels picture(renderPicture(chart, PictureFormat::png, size));
    ASSERT_TRUE(picture.valid());
    const CurveFrame frame = curveFrame(chart, size);
    auto coloursAlong = [&](double y, const Colour& wanted) {
        int count = 0;
        for (double x = frame.left + 2.0; x < frame.right - 2.0; x += 1.0)
            if (colourDistance(picture.at(x, y), wanted) < 0.1) ++count;
        return count;
    };
    const double flagY = std::round(frame.yOfMhz(14.0f) - 0.5);
    EXPECT_GT(coloursAlong(flagY, {0.8, 0.0, 0.1}), 50) << "no flag line";
    EXPECT_GT(coloursAlong(flagY, kBandLineColour), 50) << "the flag hides the 20 m band line";
    // 20 MHz lies between the 17 m and 15 m lines; nothing else is drawn there.
    const double tickY = std::round(frame.yOfMhz(20.0f) - 0.5);
    const Colour rule = picture.at(frame.left + 40.0, tickY);
    EXPECT_GT(colourDistance(rule, kBackgroundColour), 0.03) << "no rule at the 20 MHz tick";
    EXPECT_LT(colourDistance(rule, kBackgroundColour), 0.2) << "the rule is not light";
}

TEST(PictureFormat, ComesFromTheExtension) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;
    };
    const Case cases[] = {
        {"x.png", PictureFormat::png},   {"dir/X.SVG", PictureFormat::svg},
        {"a.b.pdf", PictureFormat::pdf}, {"x.jpg", std::nullopt},
        {"png", std::nullopt},           {"dir.png/x", std::nullopt},
        {"x.png.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictureFormatOf(c.name), c.format);
    }
}

TEST(HeatMapPicture, EachFormatGivesItsKindOfFile) {
    HeatMap map{{"MUF by hour"}, {{"Jan 15", homeToTokyo()}, {"Feb 15", homeToTokyo()}}, {}, 90};
    EXPECT_EQ(renderPicture(map, PictureFormat::png, {}).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(renderPicture(map, PictureFormat::pdf, {}).substr(0, 5), "%PDF-");
    EXPECT_NE(renderPicture(map, PictureFormat::svg, {}).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace tarvelo
