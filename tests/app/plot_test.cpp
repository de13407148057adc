#include "app/plot.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "app/amateur_bands.hpp"
#include "dialogue/stations.hpp"
#include "report/day_table.hpp"

namespace tarvelo {
namespace {

// A PNG read back into pixels through cairo.
class Picture {
public:
    explicit Picture(const std::string& png) : bytes_(png) {
        surface_.reset(cairo_image_surface_create_from_png_stream(&Picture::read, this));
    }
    bool valid() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    bool is(int x, int y, const Colour& colour) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        auto near = [](std::uint32_t channel, double wanted) {
            return std::abs(int(channel) - int(std::lround(wanted * 255))) <= 8;
        };
        return near((pixel >> 16) & 0xff, colour.red) && near((pixel >> 8) & 0xff, colour.green) &&
               near(pixel & 0xff, colour.blue);
    }

    bool anyNear(int x, int y, int reach, const Colour& colour) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (is(x + dx, y + dy, colour)) return true;
        return false;
    }

private:
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<Picture*>(closure);
        if (self->offset_ + length > self->bytes_.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->bytes_.data() + self->offset_, length);
        self->offset_ += length;
        return CAIRO_STATUS_SUCCESS;
    }
    std::string bytes_;
    std::size_t offset_ = 0;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{nullptr, cairo_surface_destroy};
};

DayTable homeToTokyo() {
    const Stations& stations = builtInStations();
    const Destination& tokyo = *stations.destination(5);
    const Site to{tokyo.label, tokyo.latitude, tokyo.longitude};
    return computeDayTable(modelInputs(homeSite(stations.home), to, 6.0f, 21.0f, 100.0f));
}

// The picture's own scale, worked out here rather than taken from the
// drawing code: hour h at the middle of the h-th of 24 equal columns, and
// frequency linear from 0 at the bottom edge to topMhz at the top.
double expectedX(const CurveFrame& frame, int hour) {
    return frame.left + (frame.right - frame.left) * (hour + 0.5) / 24.0;
}
double expectedY(const CurveFrame& frame, float mhz) {
    return frame.bottom - (frame.bottom - frame.top) * mhz / frame.topMhz;
}

// A one-pixel line leaves some pixel within one of its place that is not background.
bool isFrameLine(const Picture& picture, double x, double y) {
    const int column = static_cast<int>(std::lround(x));
    const int row = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!picture.is(column + dx, row + dy, kBackgroundColour)) return true;
    return false;
}

// The frame stands where the scale says; the curve's colour is at each
// hour's MUF, and everything in that hour's column that is neither the
// curves nor a horizontal line is background.
TEST(CurvePicture, TheMufCurvePassesThroughEachHoursValue) {
    for (const PictureSize size : {PictureSize{}, PictureSize{800, 500}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const CurveChart chart{{"From Minneapolis to Japan (Tokyo)"}, homeToTokyo(), true, 14.0f, std::nullopt};
        const Picture picture(renderPicture(chart, PictureFormat::png, size));
        ASSERT_TRUE(picture.valid());
        ASSERT_EQ(picture.width(), size.width);
        ASSERT_EQ(picture.height(), size.height);

        const CurveFrame frame = curveFrame(chart, size);
        const double middleY = (frame.top + frame.bottom) / 2.0;
        const double middleX = (frame.left + frame.right) / 2.0;
        EXPECT_TRUE(isFrameLine(picture, frame.left, middleY));
        EXPECT_TRUE(isFrameLine(picture, frame.right, middleY));
        EXPECT_TRUE(isFrameLine(picture, middleX, frame.top));
        EXPECT_TRUE(isFrameLine(picture, middleX, frame.bottom));

        std::vector<double> lines{expectedY(frame, 14.0f)};
        for (const AmateurBand& band : kAmateurBands) lines.push_back(expectedY(frame, band.lowerEdgeMhz));
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            SCOPED_TRACE("hour " + std::to_string(hour));
            const float muf = chart.mufs[static_cast<std::size_t>(hour)];
            const int x = static_cast<int>(std::lround(expectedX(frame, hour)));
            const double yMuf = expectedY(frame, muf);
            const double yFot = expectedY(frame, optimumTrafficFrequency(muf));
            EXPECT_TRUE(picture.anyNear(x, static_cast<int>(std::lround(yMuf)), 2, kMufColour));
            for (int y = static_cast<int>(frame.top) + 3; y < static_cast<int>(frame.bottom) - 2; ++y) {
                const bool nearCurve = std::abs(y - yMuf) <= 10 || std::abs(y - yFot) <= 10;
                bool nearLine = false;
                for (double line : lines) nearLine = nearLine || std::abs(y - line) <= 3;
                if (!nearCurve && !nearLine && !picture.is(x, y, kBackgroundColour)) {
                    ADD_FAILURE() << "not background at y " << y;
                    break;
                }
            }
        }
    }
}

TEST(CurvePicture, FrequencyScaleHoldsTheHighestMufAndTheFlag) {
    DayTable mufs{};
    mufs.fill(10.0f);
    mufs[7] = 41.2f;
    const CurveChart high{{}, mufs, false, 44.0f, std::nullopt};
    EXPECT_GE(curveFrame(high, {}).topMhz, 45.0f);
    mufs[7] = 12.0f;
    const CurveChart low{{}, mufs, false, std::nullopt, std::nullopt};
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
