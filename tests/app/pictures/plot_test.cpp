#include "app/pictures/plot.hpp"

#include <gtest/gtest.h>

#include <string>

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
