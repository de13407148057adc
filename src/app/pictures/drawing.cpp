// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/drawing.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "app/pictures/gif_file.hpp"
#include "app/pictures/png_file.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

// A perceptually even ramp from dark blue (low MUF) to yellow (high MUF).
constexpr std::array<Colour, 5> kRamp = {{
    {0.27, 0.00, 0.33},
    {0.23, 0.32, 0.55},
    {0.13, 0.57, 0.55},
    {0.37, 0.79, 0.38},
    {0.99, 0.91, 0.15},
}};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

constexpr double kBandLabelSize = 12.0;

}  // namespace

double designScale(PictureSize size) { return std::min(size.width / kDesignWidth, size.height / kDesignHeight); }

void setColour(cairo_t* cr, const Colour& colour) { cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue); }

void strokeHorizontal(cairo_t* cr, double fromX, double toX, double y) {
    cairo_move_to(cr, fromX, y);
    cairo_line_to(cr, toX, y);
    cairo_stroke(cr);
}

void setFont(const Pen& pen, double designSize, bool bold) {
    cairo_select_font_face(pen.cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pen.cr, std::max(kSmallestTextPixels, pen(designSize)));
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

double lineHeight(cairo_t* cr) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    return font.ascent + font.descent;
}

TextBox textBox(cairo_t* cr, const std::string& text, double x, double y, Align align) {
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double width = textWidth(cr, text);
    const double start = align == Align::left ? x : align == Align::centre ? x - width / 2.0 : x - width;
    const double baseline = y + font.ascent / 3.0;
    return {text, start, baseline - font.ascent, start + width, baseline + font.descent};
}

namespace {

const cairo_user_data_key_t kNotedTextsKey{};

}  // namespace

void noteTexts(cairo_t* cr, std::vector<TextBox>* boxes) {
    check(cairo_set_user_data(cr, &kNotedTextsKey, boxes, nullptr));
}

const std::vector<TextBox>* notedTexts(cairo_t* cr) {
    return static_cast<const std::vector<TextBox>*>(cairo_get_user_data(cr, &kNotedTextsKey));
}

void noteText(cairo_t* cr, const TextBox& box) {
    if (auto* boxes = static_cast<std::vector<TextBox>*>(cairo_get_user_data(cr, &kNotedTextsKey)))
        boxes->push_back(box);
}

void showText(cairo_t* cr, const std::string& text, double x, double y, Align align) {
    const TextBox box = textBox(cr, text, x, y, align);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_move_to(cr, box.left, y + font.ascent / 3.0);
    cairo_show_text(cr, text.c_str());
    noteText(cr, box);
}

namespace {

constexpr double kTitleSize = 20.0;
constexpr double kSubtitleSize = 15.0;

// From one line of the title to the next: the design's, or the height of the
// font drawn, which a small picture makes larger than its design size.
double titleLineStep(const Pen& pen) {
    CairoPointer measure{nullptr, cairo_destroy};
    if (pen.cr == nullptr) measure = measuringContext();
    const Pen measuring{pen.cr != nullptr ? pen.cr : measure.get(), pen.scale};
    setFont(measuring, kTitleSize, true);
    const double title = lineHeight(measuring.cr);
    setFont(measuring, kSubtitleSize);
    return std::max(pen(26.0), 1.1 * std::max(title, lineHeight(measuring.cr)));
}

}  // namespace

double titleHeight(const Pen& pen, std::size_t lines) {
    return pen(24.0) + titleLineStep(pen) * static_cast<double>(lines);
}

void drawTitle(const Pen& pen, const std::vector<std::string>& title) {
    const double step = titleLineStep(pen);
    setColour(pen.cr, kTextColour);
    for (std::size_t line = 0; line < title.size(); ++line) {
        setFont(pen, line == 0 ? kTitleSize : kSubtitleSize, line == 0);
        showText(pen.cr, title[line], pen(24.0), pen(28.0) + step * static_cast<double>(line), Align::left);
    }
}

float tickStep(float topMhz) { return topMhz > 60.0f ? 10.0f : kScaleStepMhz; }

float scaleTop(float highest) { return std::ceil(highest / kScaleStepMhz) * kScaleStepMhz; }

Colour rampColour(float mhz, float topMhz) {
    const double position = std::clamp(static_cast<double>(mhz / topMhz), 0.0, 1.0) * (kRamp.size() - 1);
    const auto low = std::min(static_cast<std::size_t>(position), kRamp.size() - 2);
    const double t = position - static_cast<double>(low);
    const Colour& a = kRamp[low];
    const Colour& b = kRamp[low + 1];
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

Colour bandColour(const AmateurBand& band, float muf) {
    switch (bandState(band, muf)) {
        case BandState::good:
            return kGoodColour;
        case BandState::open:
            return kOpenColour;
        case BandState::closed:
            break;
    }
    return kClosedColour;
}

bool isDark(const Colour& colour) { return 0.3 * colour.red + 0.59 * colour.green + 0.11 * colour.blue < 0.5; }

void drawBandEdges(const Pen& pen, double top, double bottom, float topMhz, const BandEdges& edges) {
    setFont(pen, kBandLabelSize);
    std::optional<double> lastLabelY;
    for (const AmateurBand& band : kAmateurBands) {
        if (band.lowerEdgeMhz > topMhz) continue;
        const double y = bottom - (bottom - top) * (band.lowerEdgeMhz / topMhz);
        setColour(pen.cr, edges.lineColour);
        cairo_set_line_width(pen.cr, pen(1.0));
        strokeHorizontal(pen.cr, edges.lineFrom, edges.lineTo, y);
        if (!lastLabelY || *lastLabelY - y > std::max(pen(kBandLabelSize), lineHeight(pen.cr))) {
            setColour(pen.cr, kTextColour);
            showText(pen.cr, std::to_string(band.metres) + " m", edges.labelX, y, edges.labelAlign);
            lastLabelY = y;
        }
    }
}

void drawColourScale(const Pen& pen, double left, double top, double bottom, float topMhz) {
    const double width = pen(kColourScaleWidth);
    const double height = bottom - top;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, bottom, 0.0, top);
    for (std::size_t stop = 0; stop < kRamp.size(); ++stop) {
        const Colour& colour = kRamp[stop];
        cairo_pattern_add_color_stop_rgb(gradient, static_cast<double>(stop) / (kRamp.size() - 1), colour.red,
                                         colour.green, colour.blue);
    }
    cairo_rectangle(pen.cr, left, top, width, height);
    cairo_set_source(pen.cr, gradient);
    cairo_fill(pen.cr);
    cairo_pattern_destroy(gradient);

    setColour(pen.cr, kTextColour);
    setFont(pen, 12.0);
    const float step = tickStep(topMhz);
    for (float mhz = 0.0f; mhz <= topMhz; mhz += step) {
        const double y = bottom - height * (mhz / topMhz);
        cairo_set_line_width(pen.cr, pen(1.0));
        strokeHorizontal(pen.cr, left + width, left + width + pen(5.0), y);
        showText(pen.cr, wholeText(mhz), left + width + pen(8.0), y, Align::left);
    }
    // The heading above the top number's letters, however large the font.
    cairo_font_extents_t number;
    cairo_font_extents(pen.cr, &number);
    setFont(pen, 13.0);
    cairo_font_extents_t heading;
    cairo_font_extents(pen.cr, &heading);
    const double clear = number.ascent * 2.0 / 3.0 + heading.ascent / 3.0 + heading.descent + 1.0;
    showText(pen.cr, "MUF (MHz)", left + width / 2.0, top - std::max(pen(14.0), clear), Align::centre);
}

double bandKeyStep(const Pen& pen) {
    setFont(pen, 13.0);
    return std::max(pen(kBandKeyStep), 1.1 * lineHeight(pen.cr));
}

void drawBandKey(const Pen& pen, double left, double middle) {
    double y = middle;
    const double step = bandKeyStep(pen);
    setFont(pen, 13.0);
    const std::array<std::pair<Colour, const char*>, 3> entries = {{
        {kGoodColour, "good"},
        {kOpenColour, "open"},
        {kClosedColour, "closed"},
    }};
    for (const auto& [colour, text] : entries) {
        setColour(pen.cr, colour);
        cairo_rectangle(pen.cr, left, y - pen(kBandKeySide) / 2.0, pen(kBandKeySide), pen(kBandKeySide));
        cairo_fill(pen.cr);
        setColour(pen.cr, kTextColour);
        showText(pen.cr, text, left + pen(24.0), y, Align::left);
        y += step;
    }
    setFont(pen, 11.0);
    const std::array<const char*, 6> notes = {"good: at or below", "the FOT, 0.85 x MUF:", "works on most days",
                                              "of the month",      "open: at or below",    "the MUF"};
    // In a small picture the smallest readable text is wider than the notes'
    // room: the words of the key stay, the notes are left out.
    for (const char* line : notes)
        if (textWidth(pen.cr, line) > pen(kBandKeyNoteRoom)) return;
    for (const char* line : notes) {
        showText(pen.cr, line, left, y, Align::left);
        y += pen(16.0);
    }
}

namespace {

void addShades(Palette& palette, const Colour& colour) {
    for (const double shade : {1.0, kTwilightShade, kNightShade}) {
        palette.push_back({colour.red * shade, colour.green * shade, colour.blue * shade});
    }
}

}  // namespace

Palette picturePalette() {
    Palette palette;
    constexpr int kRampSteps = 64;
    for (int step = 0; step < kRampSteps; ++step) {
        addShades(palette, rampColour(static_cast<float>(step), static_cast<float>(kRampSteps - 1)));
    }
    for (const Colour& colour : {kGoodColour, kOpenColour, kClosedColour}) addShades(palette, colour);
    palette.push_back(kMufColour);
    palette.push_back(kFromColour);
    const auto greys = static_cast<int>(kPaletteSize - palette.size());
    for (int grey = 0; grey < greys; ++grey) {
        const double level = static_cast<double>(grey) / (greys - 1);
        palette.push_back({level, level, level});
    }
    return palette;
}

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot draw the picture: ") + cairo_status_to_string(status));
    }
}

CairoPointer measuringContext() {
    const SurfacePointer surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy};
    return {cairo_create(surface.get()), cairo_destroy};
}

SurfacePointer createSurface(PictureFormat format, PictureSize size, std::string& bytes) {
    switch (format) {
        case PictureFormat::svg:
            return {cairo_svg_surface_create_for_stream(appendBytes, &bytes, size.width, size.height),
                    cairo_surface_destroy};
        case PictureFormat::pdf:
            return {cairo_pdf_surface_create_for_stream(appendBytes, &bytes, size.width, size.height),
                    cairo_surface_destroy};
        case PictureFormat::png:
        case PictureFormat::gif:
        case PictureFormat::tif:
        case PictureFormat::kml:
        case PictureFormat::kmz:
            break;
    }
    return {cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), cairo_surface_destroy};
}

void finishSurface(cairo_surface_t* surface, PictureFormat format, std::string& bytes, int threads) {
    if (format == PictureFormat::png) bytes = pngOf(surface, threads);
    if (format == PictureFormat::gif) bytes = gifOfStill(surface, picturePalette());
    cairo_surface_finish(surface);
    check(cairo_surface_status(surface));
}

std::string renderDrawing(PictureFormat format, PictureSize size, const std::function<void(cairo_t*)>& draw) {
    std::string bytes;
    {
        const SurfacePointer surface = createSurface(format, size, bytes);
        check(cairo_surface_status(surface.get()));
        {
            const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
            draw(cr.get());
            check(cairo_status(cr.get()));
        }
        finishSurface(surface.get(), format, bytes);
    }
    return bytes;
}

}  // namespace tarvelo
