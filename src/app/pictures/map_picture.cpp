// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/map_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/inputs/number_text.hpp"
#include "app/pictures/drawing.hpp"
#include "app/pictures/gif_file.hpp"
#include "app/pictures/map_overlay.hpp"
#include "app/pictures/png_file.hpp"
#include "app/views/view_text.hpp"
#include "geometry/solar_position.hpp"
#include "prediction/point_map.hpp"
#include "prediction/work_threads.hpp"

namespace tarvelo {

namespace {

constexpr int kSheetColumns = 6;
constexpr int kSheetRows = 4;
constexpr double kKeyWidth = 170.0;
constexpr double kMargin = 24.0;
constexpr double kRimLabelRoom = 22.0;  // the bearings' numbers round the disc
constexpr double kSheetHourRoom = 18.0;
constexpr double kKeyGap = 12.0;  // between the map's room and the key
constexpr double kKeyTextSize = 12.0;

constexpr double kCaptionSize = 11.0;

// The map's sharp steps are the model's: it changes its number of hops and
// its season at fixed places. The longest of these words that fits says so.
constexpr const char* kCaptions[] = {
    "Sharp steps along the equator and V-shaped edges are the model's own: "
    "its hop count and season change at fixed places.",
    "Sharp steps are the model's own: its hops and season change at fixed places.",
    "Sharp steps: the model's hop and season limits",
};

// The band under the map that holds the caption: the design's margin, or
// what the caption's font drawn takes.
double captionBand(const Pen& pen) {
    setFont(pen, kCaptionSize);
    return std::max(pen(kMargin), 1.3 * lineHeight(pen.cr));
}

std::string leftOutText(int count) {
    return std::to_string(count) + (count == 1 ? " label" : " labels") + " left out";
}

// The lines of the key under the colour bar, apart by the font drawn, which
// a small picture makes larger than its design size.
double keyLineStep(const Pen& pen) {
    setFont(pen, kKeyTextSize);
    return std::max(pen(22.0), 1.25 * lineHeight(pen.cr));
}

// From the colour bar's bottom to the first line under it, clear of the
// scale's 0.
double shadeKeyOffset(const Pen& pen) {
    setFont(pen, kKeyTextSize);
    return std::max(pen(40.0), 1.75 * lineHeight(pen.cr));
}

// From the colour bar's right edge to the bands' names: past the scale's
// numbers, however large the font drawn.
double bandNameOffset(const Pen& pen) {
    setFont(pen, kKeyTextSize);
    return std::max(pen(36.0), pen(8.0) + textWidth(pen.cr, "100") + std::max(pen(8.0), 4.0));
}

// The key's room at the right, the gap before it included: the design's, or
// what its words take in the font drawn.
double keyRoom(const Pen& pen, const MapPicture& map) {
    const double scale = pen(kColourScaleWidth) + bandNameOffset(pen);
    setFont(pen, kKeyTextSize);
    double widest = scale + textWidth(pen.cr, "160 m");
    for (const std::string& line : {std::string("Sun at 23:00 UTC"), std::string("Night shaded, civil"),
                                    leftOutText(99)})
        widest = std::max(widest, textWidth(pen.cr, line));
    widest = std::max(widest, pen(22.0) + textWidth(pen.cr, "civil twilight"));
    if (map.band) {
        setFont(pen, 13.0);
        widest = std::max(widest, pen(24.0) + textWidth(pen.cr, "closed"));
    }
    return std::max(pen(kKeyWidth), pen(kKeyGap) + widest + pen(kMargin) / 2.0);
}

// The colour bar's bottom, which leaves room under it for the shade key's
// three lines and the note of labels left out.
double keyBottomIn(const Pen& pen, PictureSize size) {
    const double below = shadeKeyOffset(pen) + 3.0 * keyLineStep(pen) + lineHeight(pen.cr);
    return size.height - std::max(pen(150.0), below);
}

std::vector<std::string> mapTitle(const MapPicture& map, const std::string& when) {
    const std::string from = placeName(map.from);
    const std::string subject = map.band ? std::to_string(map.band->metres) + " m" : "MUF";
    const std::string what =
        map.band ? "Where " + subject + " is good, open or closed on the path from " + from + " to each point"
                 : "The MUF of the path from " + from + " to each point";
    return {subject + " from " + from + " " + when + wayTitle(map.way),
            dateText(map.date) + ", " + solarText(map.solar), what};
}

std::string hourText(int label) { return std::to_string(label) + " UTC"; }

// The map fills what the title, the key and the margins leave, as a disc
// with room for the bearings round it, or as a rectangle twice as wide as
// high; on whole pixels, so that each of its pixels is one of the raster's.
MapFrame frameIn(const Pen& pen, MapProjection projection, GeoPoint centre, double left, double top, double right,
                 double bottom) {
    if (projection == MapProjection::azimuthal) {
        const double room = pen(kRimLabelRoom);
        const int side = static_cast<int>(std::floor(std::min(right - left, bottom - top) - 2.0 * room));
        const int x = static_cast<int>(std::round((left + right - side) / 2.0));
        const int y = static_cast<int>(std::round((top + bottom - side) / 2.0));
        return {projection, centre, AzimuthalEquidistantInverse(centre), x, y, std::max(side, 1), std::max(side, 1)};
    }
    const int width = static_cast<int>(std::floor(std::min(right - left, 2.0 * (bottom - top))));
    const int height = width / 2;
    const int x = static_cast<int>(std::round((left + right - width) / 2.0));
    const int y = static_cast<int>(std::round((top + bottom - height) / 2.0));
    return {projection, centre, AzimuthalEquidistantInverse(centre), x, y, std::max(width, 1), std::max(height, 1)};
}

GeoPoint geoPointOf(const Site& site) {
    return {static_cast<double>(site.latitude), static_cast<double>(eastLongitude(site.longitude))};
}

struct Layout {
    std::vector<MapFrame> frames;  // one per map drawn on a page
    double keyLeft;
    double keyTop;
    double keyBottom;
};

Layout singleLayoutMeasured(const Pen& pen, const MapPicture& map, PictureSize size) {
    const double top = titleHeight(pen, 3);
    const double right = size.width - keyRoom(pen, map);
    Layout layout{
        {frameIn(pen, map.projection, geoPointOf(map.from), pen(kMargin), top, right, size.height - captionBand(pen))},
        right + pen(kKeyGap),
        top + pen(30.0),
        keyBottomIn(pen, size)};
    return layout;
}

// The key's and the caption's room depend on the fonts drawn: a layout
// worked out before there is a page measures them on a context of its own.
Layout singleLayout(const Pen& pen, const MapPicture& map, PictureSize size) {
    if (pen.cr != nullptr) return singleLayoutMeasured(pen, map, size);
    const CairoPointer measure = measuringContext();
    return singleLayoutMeasured({measure.get(), pen.scale}, map, size);
}

Layout sheetLayout(const Pen& pen, const MapPicture& map, PictureSize size) {
    const double top = titleHeight(pen, 3);
    const double right = size.width - keyRoom(pen, map);
    const double cellWidth = (right - pen(kMargin)) / kSheetColumns;
    const double cellHeight = (size.height - pen(kMargin) - top) / kSheetRows;
    Layout layout{{}, right + pen(kKeyGap), top + pen(30.0), keyBottomIn(pen, size)};
    const Pen small{pen.cr, pen.scale / 4.0};
    for (int cell = 0; cell < kSheetColumns * kSheetRows; ++cell) {
        const double left = pen(kMargin) + cellWidth * (cell % kSheetColumns);
        const double cellTop = top + cellHeight * (cell / kSheetColumns) + pen(kSheetHourRoom);
        layout.frames.push_back(frameIn(small, map.projection, geoPointOf(map.from), left, cellTop, left + cellWidth,
                                        top + cellHeight * (cell / kSheetColumns + 1)));
    }
    return layout;
}

// The model's inputs at every pixel of a map: the points under the pixels'
// centres, and where each lies in the map's raster.
struct RasterPoints {
    std::vector<Position> positions;
    std::vector<std::uint32_t> pixels;      // row * width + column
    std::vector<std::array<float, 3>> up;  // the point's unit vector, for the sun's elevation
};

Position positionOf(GeoPoint point) {
    // Positions are west positive; the negation is its own inverse.
    return {static_cast<float>(point.latitude), eastLongitude(static_cast<float>(point.longitude))};
}

// In single precision, which places the twilight's edges to within a metre
// at twice the speed.
std::array<float, 3> unitVector(GeoPoint point) {
    const auto latitude = static_cast<float>(point.latitude * kRadiansPerDegree);
    const auto longitude = static_cast<float>(point.longitude * kRadiansPerDegree);
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

RasterPoints rasterPoints(const MapFrame& frame) {
    RasterPoints points;
    const auto pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    points.positions.reserve(pixels);
    points.pixels.reserve(pixels);
    points.up.reserve(pixels);
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const std::optional<GeoPoint> point = frame.earthAt(frame.left + column + 0.5, frame.top + row + 0.5);
            if (!point) continue;
            points.positions.push_back(positionOf(*point));
            points.pixels.push_back(static_cast<std::uint32_t>(row * frame.width + column));
            points.up.push_back(unitVector(*point));
        }
    }
    return points;
}

struct Computed {
    RasterPoints points;
    PointMap mufs;
    float topMhz;
};

float largestMuf(const PointMap& mufs) {
    float highest = 0.0f;
    for (std::size_t hour = 0; hour < mufs.hourCount(); ++hour) {
        for (std::size_t point = 0; point < mufs.pointCount(); ++point) {
            if (const std::optional<float> muf = mufs.muf(hour, point)) highest = std::max(highest, *muf);
        }
    }
    return highest;
}

Computed computeMap(const MapPicture& map, const MapFrame& frame) {
    RasterPoints points = rasterPoints(frame);
    PointMapWork work{{map.from.latitude, map.from.longitude}, map.date, map.solar, map.hourLabels, points.positions,
                      map.way, map.progress};
    PointMap mufs = computePointMap(work, map.threads);
    const float topMhz = std::max(scaleTop(largestMuf(mufs)), kScaleStepMhz);
    return {std::move(points), std::move(mufs), topMhz};
}

UtcInstant instantOf(const MapPicture& map, int hourLabel) {
    return {map.year, map.date.month, map.date.day, hourLabel, 0};
}

double shadeOf(Daylight daylight) {
    switch (daylight) {
        case Daylight::civilTwilight:
            return kTwilightShade;
        case Daylight::night:
            return kNightShade;
        case Daylight::day:
            break;
    }
    return 1.0;
}

std::uint32_t opaquePixel(const Colour& colour, double shade) {
    auto channel = [shade](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value * shade, 0.0, 1.0) * 255.0));
    };
    return 0xff000000u | (channel(colour.red) << 16) | (channel(colour.green) << 8) | channel(colour.blue);
}

// One hour's map into pixels laid out with the given stride, its top left at
// data: each computed pixel in the colour of its MUF, or of the band's state
// there, darkened where the sun is down at the hour; the rest left as they are.
void writeMapPixels(const MapPicture& map, const MapFrame& frame, const Computed& computed, std::size_t hour,
                    unsigned char* data, int stride) {
    const std::array<float, 3> sun = unitVector(subsolarPoint(instantOf(map, map.hourLabels[hour])));
    for (std::size_t point = 0; point < computed.mufs.pointCount(); ++point) {
        const std::optional<float> muf = computed.mufs.muf(hour, point);
        if (!muf) continue;
        const std::array<float, 3>& up = computed.points.up[point];
        const double sine =
            std::clamp(static_cast<double>(up[0] * sun[0] + up[1] * sun[1] + up[2] * sun[2]), -1.0, 1.0);
        // Above the horizon the sine's sign says enough; only below it does
        // the depth of the twilight need the angle.
        const Daylight daylight = sine > 0.0 ? Daylight::day : daylightFor(std::asin(sine) / kRadiansPerDegree);
        const double shade = shadeOf(daylight);
        const Colour colour = map.band ? bandColour(*map.band, *muf) : rampColour(*muf, computed.topMhz);
        const std::uint32_t pixel = opaquePixel(colour, shade);
        const std::uint32_t index = computed.points.pixels[point];
        std::memcpy(data + static_cast<std::ptrdiff_t>(index / static_cast<std::uint32_t>(frame.width)) * stride +
                        4 * (index % static_cast<std::uint32_t>(frame.width)),
                    &pixel, sizeof pixel);
    }
}

// One hour's map as an image of the frame's size, transparent black where no
// point has a value: that is what a new image surface holds.
SurfacePointer mapPixelImage(const MapPicture& map, const MapFrame& frame, const Computed& computed,
                             std::size_t hour) {
    SurfacePointer image{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height),
                         cairo_surface_destroy};
    check(cairo_surface_status(image.get()));
    cairo_surface_flush(image.get());
    writeMapPixels(map, frame, computed, hour, cairo_image_surface_get_data(image.get()),
                   cairo_image_surface_get_stride(image.get()));
    cairo_surface_mark_dirty(image.get());
    return image;
}

// The map's pixels on the page. A raster page takes them straight into its
// own pixels, which is what painting them opaque over it would give; a vector
// page gets them as an image of the frame's size, transparent off the map.
void paintMapPixels(cairo_t* cr, const MapPicture& map, const MapFrame& frame, const Computed& computed,
                    std::size_t hour, cairo_surface_t* madeImage) {
    cairo_surface_t* page = cairo_get_target(cr);
    if (cairo_surface_get_type(page) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_flush(page);
        const int stride = cairo_image_surface_get_stride(page);
        writeMapPixels(map, frame, computed, hour,
                       cairo_image_surface_get_data(page) + static_cast<std::ptrdiff_t>(frame.top) * stride +
                           4 * static_cast<std::ptrdiff_t>(frame.left),
                       stride);
        cairo_surface_mark_dirty(page);
        return;
    }
    const SurfacePointer image =
        madeImage != nullptr ? SurfacePointer(cairo_surface_reference(madeImage), cairo_surface_destroy)
                             : mapPixelImage(map, frame, computed, hour);
    cairo_save(cr);
    cairo_set_source_surface(cr, image.get(), frame.left, frame.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void drawShadeKey(const Pen& pen, double left, double top, int hourLabel) {
    const Colour sample = rampColour(2.0f, 3.0f);
    const double step = keyLineStep(pen);
    double y = top;
    setColour(pen.cr, kTextColour);
    showText(pen.cr, "Sun at " + std::to_string(hourLabel) + ":00 UTC", left, y, Align::left);
    y += step;
    for (const auto& [shade, words] : {std::pair{kTwilightShade, "civil twilight"}, std::pair{kNightShade, "night"}}) {
        setColour(pen.cr, {sample.red * shade, sample.green * shade, sample.blue * shade});
        cairo_rectangle(pen.cr, left, y - pen(7.0), pen(14.0), pen(14.0));
        cairo_fill(pen.cr);
        setColour(pen.cr, kTextColour);
        showText(pen.cr, words, left + pen(22.0), y, Align::left);
        y += step;
    }
}

// One line under the map, in the room left of the key.
void drawCaption(const Pen& pen, const Layout& layout, PictureSize size) {
    const double band = captionBand(pen);
    const double room = layout.keyLeft - pen(kKeyGap) - pen(kMargin);
    for (const char* caption : kCaptions) {
        if (textWidth(pen.cr, caption) > room) continue;
        setColour(pen.cr, kTextColour);
        showText(pen.cr, caption, pen(kMargin), size.height - band / 2.0, Align::left);
        return;
    }
}

// Under the shade key, where no label goes.
void drawLeftOutNote(const Pen& pen, const Layout& layout, int leftOut) {
    if (leftOut == 0) return;
    const double step = keyLineStep(pen);
    setColour(pen.cr, kTextColour);
    showText(pen.cr, leftOutText(leftOut), layout.keyLeft, layout.keyBottom + shadeKeyOffset(pen) + 3.0 * step,
             Align::left);
}

void drawKey(const Pen& pen, const MapPicture& map, const Layout& layout, float topMhz) {
    if (map.band) {
        drawBandKey(pen, layout.keyLeft, layout.keyTop);
        return;
    }
    drawColourScale(pen, layout.keyLeft, layout.keyTop, layout.keyBottom, topMhz);
    const double barRight = layout.keyLeft + pen(kColourScaleWidth);
    drawBandEdges(pen, layout.keyTop, layout.keyBottom, topMhz,
                  {layout.keyLeft, barRight + pen(5.0), barRight + bandNameOffset(pen), Align::left, kTextColour});
}

// A page or frame with one map at one hour; on a vector page, with the
// map's pixels as an image already made when one is given.
void drawSingleMap(cairo_t* cr, const MapPicture& map, const Layout& layout, const Computed& computed, std::size_t hour,
                   PictureSize size, std::vector<TextBox>* laidOut = nullptr, cairo_surface_t* madeImage = nullptr) {
    const Pen pen{cr, designScale(size)};
    setColour(cr, kBackgroundColour);
    cairo_paint(cr);
    const int label = map.hourLabels[hour];
    // The texts drawn so far, which the places' labels keep clear of.
    std::vector<TextBox> texts;
    noteTexts(cr, &texts);
    drawTitle(pen, mapTitle(map, "at " + hourText(label)));
    const MapFrame& frame = layout.frames.front();
    paintMapPixels(cr, map, frame, computed, hour, madeImage);
    drawKey(pen, map, layout, computed.topMhz);
    drawShadeKey(pen, layout.keyLeft, layout.keyBottom + shadeKeyOffset(pen), label);
    drawCaption(pen, layout, size);
    const LabelRoom room{static_cast<double>(size.width), static_cast<double>(size.height),
                         TextBox{"key", layout.keyLeft - pen(6.0), 0.0, static_cast<double>(size.width),
                                 static_cast<double>(size.height)}};
    const int leftOut = drawOverlay(pen, frame, {map.from, map.marks}, instantOf(map, label),
                                    OverlayDetail{map.gridSquares, true}, room);
    drawLeftOutNote(pen, layout, leftOut);
    noteTexts(cr, nullptr);
    if (laidOut != nullptr) *laidOut = std::move(texts);
}

// 24 small maps, six across, each headed by its hour, under one key.
void drawSheet(cairo_t* cr, const MapPicture& map, const Layout& layout, const Computed& computed, PictureSize size) {
    const Pen pen{cr, designScale(size)};
    setColour(cr, kBackgroundColour);
    cairo_paint(cr);
    drawTitle(pen, mapTitle(map, "at each UTC hour"));
    // Lines and marks at half their width, to suit maps a sixth as wide.
    const Pen small{cr, pen.scale / 2.0};
    for (std::size_t hour = 0; hour < map.hourLabels.size() && hour < layout.frames.size(); ++hour) {
        const MapFrame& frame = layout.frames[hour];
        paintMapPixels(cr, map, frame, computed, hour, nullptr);
        drawOverlay(small, frame, {map.from, map.marks}, instantOf(map, map.hourLabels[hour]),
                    OverlayDetail{map.gridSquares, false});
        setColour(cr, kTextColour);
        setFont(pen, 12.0, true);
        showText(cr, hourText(map.hourLabels[hour]), frame.left + frame.width / 2.0,
                 frame.top - pen(kSheetHourRoom) / 2.0 - pen(2.0), Align::centre);
    }
    drawKey(pen, map, layout, computed.topMhz);
    setFont(pen, 12.0);
    setColour(cr, kTextColour);
    const double noteTop = layout.keyBottom + shadeKeyOffset(pen);
    showText(cr, "Night shaded, civil", layout.keyLeft, noteTop, Align::left);
    showText(cr, "twilight lighter", layout.keyLeft, noteTop + keyLineStep(pen), Align::left);
}

// The sheet's small maps all show the same points, so one raster of points
// serves every hour.
Computed computeSheet(const MapPicture& map, const Layout& layout) { return computeMap(map, layout.frames.front()); }

std::string renderPages(const MapPicture& map, PictureFormat format, PictureSize size) {
    std::string bytes;
    const SurfacePointer surface = createSurface(format, size, bytes);
    check(cairo_surface_status(surface.get()));
    const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
    const Pen pen{cr.get(), designScale(size)};
    const Layout layout = singleLayout(pen, map, size);
    const Computed computed = computeMap(map, layout.frames.front());
    // Each page's map pixels, most of a page's own work, made on the map's
    // threads first; the pages then go into the one PDF stream in turn,
    // since a stream is written by one hand.
    std::vector<SurfacePointer> images;
    for (std::size_t hour = 0; hour < map.hourLabels.size(); ++hour) images.emplace_back(nullptr, cairo_surface_destroy);
    forEachBlock(images.size(), map.threads, [&](IndexBlock block) {
        for (std::size_t hour = block.begin; hour < block.end; ++hour) {
            images[hour] = mapPixelImage(map, layout.frames.front(), computed, hour);
        }
    });
    for (std::size_t hour = 0; hour < map.hourLabels.size(); ++hour) {
        drawSingleMap(cr.get(), map, layout, computed, hour, size, nullptr, images[hour].get());
        cairo_show_page(cr.get());
    }
    check(cairo_status(cr.get()));
    finishSurface(surface.get(), format, bytes, map.threads);
    return bytes;
}

// Each frame drawn on a surface of its own and encoded on the map's
// threads; the frames go into the file in their order.
std::string renderAnimation(const MapPicture& map, PictureSize size) {
    const CairoPointer measure = measuringContext();
    const Layout layout = singleLayout({measure.get(), designScale(size)}, map, size);
    // A frame counts as its map's pixels, said before the map is computed so
    // that the run's total is known from its start.
    const MapFrame& mapArea = layout.frames.front();
    const auto frameCells = static_cast<std::size_t>(mapArea.width) * static_cast<std::size_t>(mapArea.height);
    expectProgress(map.progress, map.hourLabels.size() * frameCells);
    const Computed computed = computeMap(map, layout.frames.front());
    GifAnimation animation(size.width, size.height, picturePalette());
    inOrderChunks(
        map.hourLabels.size(), map.threads,
        [&](std::size_t hour) {
            std::string unused;
            const SurfacePointer frame = createSurface(PictureFormat::gif, size, unused);
            check(cairo_surface_status(frame.get()));
            {
                const CairoPointer cr(cairo_create(frame.get()), cairo_destroy);
                drawSingleMap(cr.get(), map, layout, computed, hour, size);
                check(cairo_status(cr.get()));
            }
            std::string encoded = animation.encodeFrame(frame.get());
            advanceProgress(map.progress, frameCells);
            return encoded;
        },
        [&animation](const std::string& frame) { animation.addEncodedFrame(frame); });
    return animation.finish();
}

std::string renderOnePage(const MapPicture& map, PictureFormat format, PictureSize size) {
    std::string bytes;
    const SurfacePointer surface = createSurface(format, size, bytes);
    check(cairo_surface_status(surface.get()));
    {
        const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
        const Pen pen{cr.get(), designScale(size)};
        if (map.hourLabels.size() == 1) {
            const Layout layout = singleLayout(pen, map, size);
            drawSingleMap(cr.get(), map, layout, computeMap(map, layout.frames.front()), 0, size);
        } else {
            const Layout layout = sheetLayout(pen, map, size);
            drawSheet(cr.get(), map, layout, computeSheet(map, layout), size);
        }
        check(cairo_status(cr.get()));
    }
    finishSurface(surface.get(), format, bytes, map.threads);
    return bytes;
}

}  // namespace

std::vector<Position> mapPixelPositions(const MapFrame& frame) { return rasterPoints(frame).positions; }

MapFrame mapFrame(const MapPicture& map, PictureSize size) {
    return singleLayout(Pen{nullptr, designScale(size)}, map, size).frames.front();
}

MapLayout mapLayout(const MapPicture& map, PictureSize size) {
    const Pen pen{nullptr, designScale(size)};
    const Layout layout = singleLayout(pen, map, size);
    return {layout.frames.front(), layout.keyLeft,   pen(kColourScaleWidth),
            layout.keyTop,         layout.keyBottom, computeMap(map, layout.frames.front()).topMhz};
}

PictureSize bareMapSize(PictureSize size) {
    const int height = std::min(size.width / 2, size.height);
    return {2 * height, height};
}

std::vector<std::string> renderBareMaps(const MapPicture& map, PictureSize size) {
    const PictureSize bare = bareMapSize(size);
    MapPicture world = map;
    world.projection = MapProjection::world;
    const GeoPoint centre = geoPointOf(map.from);
    const MapFrame frame{MapProjection::world, centre, AzimuthalEquidistantInverse(centre), 0, 0, bare.width,
                         bare.height};
    const Computed computed = computeMap(world, frame);
    // One hour's PNG is compressed on the map's threads; several hours are
    // encoded one on each.
    const std::size_t hours = world.hourLabels.size();
    const int threadsEach = hours == 1 ? map.threads : 1;
    std::vector<std::string> pictures;
    inOrderChunks(
        hours, map.threads,
        [&](std::size_t hour) { return pngOf(mapPixelImage(world, frame, computed, hour).get(), threadsEach); },
        [&](std::string& png) { pictures.push_back(std::move(png)); });
    return pictures;
}

std::string bareMapWorldFile(PictureSize bareSize) {
    const double width = 360.0 / bareSize.width;
    const double height = 180.0 / bareSize.height;
    std::string file;
    for (const double value : {width, 0.0, 0.0, -height, -180.0 + width / 2.0, 90.0 - height / 2.0}) {
        file += shortestDoubleDecimal(value) + "\n";
    }
    return file;
}

std::vector<TextBox> mapTextBoxes(const MapPicture& map, PictureSize size) {
    std::string bytes;
    const SurfacePointer surface = createSurface(PictureFormat::png, size, bytes);
    const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
    const Layout layout = singleLayout({cr.get(), designScale(size)}, map, size);
    std::vector<TextBox> boxes;
    drawSingleMap(cr.get(), map, layout, computeMap(map, layout.frames.front()), 0, size, &boxes);
    check(cairo_status(cr.get()));
    return boxes;
}

std::string renderMapPicture(const MapPicture& map, PictureFormat format, PictureSize size) {
    const bool severalHours = map.hourLabels.size() > 1;
    if (severalHours && format == PictureFormat::pdf) return renderPages(map, format, size);
    if (severalHours && format == PictureFormat::gif) return renderAnimation(map, size);
    return renderOnePage(map, format, size);
}

}  // namespace tarvelo
