// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/plot.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/pictures/drawing.hpp"
#include "app/views/amateur_bands.hpp"
#include "app/views/view_text.hpp"
#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {

constexpr float kLowestTopMhz = 30.0f;  // always show up to the 10 m band
constexpr Colour kFotColour{0.9, 0.45, 0.0};
constexpr Colour kFlagColour{0.8, 0.0, 0.1};
constexpr Colour kGridColour{0.91, 0.91, 0.91};

// The flag line is dash-dotted, so that on a band's lower edge (14 MHz on
// 20 m) both lines still show.
void setFlagDashes(const Pen& pen) {
    const double dashes[] = {pen(10.0), pen(4.0), pen(2.0), pen(4.0)};
    cairo_set_dash(pen.cr, dashes, 4, 0.0);
}
constexpr Colour kSecondCurveColour{0.55, 0.2, 0.65};

// Makes the font smaller, if need be, so that none of the texts is wider
// than the room.
void shrinkFontToFit(cairo_t* cr, const std::vector<std::string>& texts, double room) {
    double width = 0.0;
    for (const std::string& text : texts) width = std::max(width, textWidth(cr, text));
    if (width > room && room > 0.0) {
        cairo_matrix_t matrix;
        cairo_get_font_matrix(cr, &matrix);
        cairo_set_font_size(cr, std::max(kSmallestTextPixels, matrix.yy * room / width));
    }
}

// The hour numbers under the chart, and the local-time line below them when
// asked; xOfHour gives the centre of each hour's label.
template <typename XOfHour>
void drawHourAxis(const Pen& pen, double bottom, XOfHour xOfHour, std::optional<int> localOffset) {
    const double labelRight = xOfHour(0) - pen(24.0);
    const double hourWidth = xOfHour(1) - xOfHour(0);
    setColour(pen.cr, kTextColour);
    setFont(pen, 13.0);
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        showText(pen.cr, std::to_string(hour), xOfHour(hour), bottom + pen(16.0), Align::centre);
    }
    showText(pen.cr, "UTC", labelRight, bottom + pen(16.0), Align::right);
    double nextLine = bottom + pen(38.0);
    if (localOffset) {
        std::vector<std::string> localHours;
        for (int hour = 0; hour < kHoursPerDay; ++hour) localHours.push_back(localClockText(hour, *localOffset));
        // "23:30" is wider than an hour of a narrow heat map at full size;
        // where even the smallest readable text is, every second or third
        // hour is labelled.
        const double room = hourWidth - pen(4.0);
        shrinkFontToFit(pen.cr, localHours, room);
        double widest = 0.0;
        for (const std::string& text : localHours) widest = std::max(widest, textWidth(pen.cr, text));
        const int stride = room > 0.0 ? std::max(1, static_cast<int>(std::ceil(widest / (room + pen(4.0))))) : 1;
        for (int hour = 0; hour < kHoursPerDay; hour += stride) {
            showText(pen.cr, localHours[static_cast<std::size_t>(hour)], xOfHour(hour), nextLine, Align::centre);
        }
        // Clear of the first time, which may be wider than its hour.
        setFont(pen, 13.0);
        showText(pen.cr, "Local", std::min(labelRight, xOfHour(0) - widest / 2.0 - pen(6.0)), nextLine, Align::right);
        nextLine += pen(22.0);
    }
    setFont(pen, 14.0);
    const double middle = (xOfHour(0) + xOfHour(kHoursPerDay - 1)) / 2.0;
    showText(pen.cr, localOffset ? "Hour (UTC, and local time)" : "Hour (UTC)", middle, nextLine, Align::centre);
}

double hourAxisHeight(const Pen& pen, std::optional<int> localOffset) { return pen(localOffset ? 82.0 : 60.0); }

float dayMaximum(const DayTable& mufs) { return *std::max_element(mufs.begin(), mufs.end()); }

// The curve chart --------------------------------------------------------

void drawPolyline(const Pen& pen, const CurveFrame& frame, const DayTable& values) {
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const double x = frame.xOfHour(hour);
        const double y = frame.yOfMhz(values[static_cast<std::size_t>(hour)]);
        if (hour == 0) {
            cairo_move_to(pen.cr, x, y);
        } else {
            cairo_line_to(pen.cr, x, y);
        }
    }
    cairo_stroke(pen.cr);
}

// Light rules at the frequency ticks, under the band lines, so that a MUF
// between two bands can be read off against the scale.
void drawFrequencyGrid(const Pen& pen, const CurveFrame& frame) {
    setColour(pen.cr, kGridColour);
    cairo_set_line_width(pen.cr, pen(1.0));
    const float step = tickStep(frame.topMhz);
    for (float mhz = step; mhz < frame.topMhz; mhz += step) {
        strokeHorizontal(pen.cr, frame.left, frame.right, frame.yOfMhz(mhz));
    }
}

void drawFrequencyAxis(const Pen& pen, const CurveFrame& frame) {
    setColour(pen.cr, kTextColour);
    setFont(pen, 13.0);
    const float step = tickStep(frame.topMhz);
    for (float mhz = 0.0f; mhz <= frame.topMhz; mhz += step) {
        showText(pen.cr, wholeText(mhz), frame.left - pen(8.0), frame.yOfMhz(mhz), Align::right);
    }
    setFont(pen, 14.0);
    cairo_save(pen.cr);
    cairo_translate(pen.cr, pen(22.0), (frame.top + frame.bottom) / 2.0);
    cairo_rotate(pen.cr, -M_PI / 2.0);
    showText(pen.cr, "Frequency (MHz)", 0.0, 0.0, Align::centre);
    cairo_restore(pen.cr);
}

void drawBandLines(const Pen& pen, const CurveFrame& frame) {
    drawBandEdges(pen, frame.top, frame.bottom, frame.topMhz,
                  {frame.left, frame.right, frame.right + pen(8.0), Align::left, kBandLineColour});
}

void drawFlagLine(const Pen& pen, const CurveFrame& frame, float flagMhz) {
    if (flagMhz > frame.topMhz) {
        return;
    }
    const double y = frame.yOfMhz(flagMhz);
    setColour(pen.cr, kFlagColour);
    cairo_set_line_width(pen.cr, pen(2.0));
    setFlagDashes(pen);
    strokeHorizontal(pen.cr, frame.left, frame.right, y);
    cairo_set_dash(pen.cr, nullptr, 0, 0.0);
}

void drawMufCurve(const Pen& pen, const CurveFrame& frame, const DayTable& mufs, const Colour& colour) {
    setColour(pen.cr, colour);
    cairo_set_line_width(pen.cr, pen(2.5));
    drawPolyline(pen, frame, mufs);
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        cairo_arc(pen.cr, frame.xOfHour(hour), frame.yOfMhz(mufs[static_cast<std::size_t>(hour)]), pen(4.5), 0.0,
                  2.0 * M_PI);
        cairo_fill(pen.cr);
    }
}

DayTable fotTable(const DayTable& mufs) {
    DayTable fot{};
    std::transform(mufs.begin(), mufs.end(), fot.begin(), optimumTrafficFrequency);
    return fot;
}

void drawFotCurve(const Pen& pen, const CurveFrame& frame, const DayTable& mufs) {
    const DayTable fot = fotTable(mufs);
    setColour(pen.cr, kFotColour);
    cairo_set_line_width(pen.cr, pen(2.0));
    const double dashes[] = {pen(8.0), pen(5.0)};
    cairo_set_dash(pen.cr, dashes, 2, 0.0);
    drawPolyline(pen, frame, fot);
    cairo_set_dash(pen.cr, nullptr, 0, 0.0);
    const double half = pen(3.5);
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        cairo_rectangle(pen.cr, frame.xOfHour(hour) - half, frame.yOfMhz(fot[static_cast<std::size_t>(hour)]) - half,
                        2.0 * half, 2.0 * half);
        cairo_fill(pen.cr);
    }
}

// A key in the title band, right-aligned, so that nothing but the data
// lies inside the frame.
void drawCurveKey(const Pen& pen, const CurveChart& chart, PictureSize size) {
    setFont(pen, 13.0);
    const double right = size.width - pen(24.0);
    const double lineLength = pen(36.0);
    double y = pen(28.0);
    enum class Line { solid, dashed, flag };
    auto entry = [&](const Colour& colour, const std::string& text, Line line) {
        const double textStart = right - textWidth(pen.cr, text);
        setColour(pen.cr, colour);
        cairo_set_line_width(pen.cr, pen(2.5));
        const double dashes[] = {pen(8.0), pen(5.0)};
        cairo_set_dash(pen.cr, dashes, line == Line::dashed ? 2 : 0, 0.0);
        if (line == Line::flag) setFlagDashes(pen);
        strokeHorizontal(pen.cr, textStart - pen(8.0) - lineLength, textStart - pen(8.0), y);
        cairo_set_dash(pen.cr, nullptr, 0, 0.0);
        setColour(pen.cr, kTextColour);
        showText(pen.cr, text, textStart, y, Align::left);
        y += pen(20.0);
    };
    entry(kMufColour, chart.mufLabel, Line::solid);
    if (chart.secondCurve) {
        entry(kSecondCurveColour, chart.secondCurve->label, Line::solid);
    }
    if (chart.showFot) {
        entry(kFotColour, "FOT, 0.85 x MUF: works on most days of the month", Line::dashed);
    }
    if (chart.flagMhz) {
        entry(kFlagColour, "Flag frequency, " + shortestDecimal(*chart.flagMhz) + " MHz", Line::flag);
    }
}

void drawCurveChart(const Pen& pen, const CurveChart& chart, PictureSize size) {
    const CurveFrame frame = curveFrame(chart, size);
    drawTitle(pen, chart.title);
    drawCurveKey(pen, chart, size);
    drawFrequencyGrid(pen, frame);
    drawBandLines(pen, frame);
    if (chart.flagMhz) {
        drawFlagLine(pen, frame, *chart.flagMhz);
    }
    setColour(pen.cr, kTextColour);
    cairo_set_line_width(pen.cr, pen(1.0));
    cairo_rectangle(pen.cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    cairo_stroke(pen.cr);
    drawFrequencyAxis(pen, frame);
    drawHourAxis(
        pen, frame.bottom, [&](int hour) { return frame.xOfHour(hour); }, chart.localOffsetMinutes);
    if (chart.showFot) {
        drawFotCurve(pen, frame, chart.mufs);
    }
    if (chart.secondCurve) {
        drawMufCurve(pen, frame, chart.secondCurve->mufs, kSecondCurveColour);
    }
    drawMufCurve(pen, frame, chart.mufs, kMufColour);
}

// The heat map ------------------------------------------------------------

// Row labels end this far left of the map, and keep the page margin.
constexpr double kLabelGap = 10.0;
constexpr double kLabelMargins = kLabelGap + 24.0;

using HeatFrame = HeatMapFrame;

// Room for the row labels: as much as the widest needs, up to a quarter of
// the design's width, so that a long label from a destination file leaves the map
// its room and is cut short instead.
HeatFrame heatFrame(const Pen& pen, const HeatMap& map, PictureSize size) {
    setFont(pen, 13.0);
    double labelWidth = 0.0;
    for (const HeatMapRow& row : map.rows) {
        labelWidth = std::max(labelWidth, textWidth(pen.cr, row.label));
    }
    const double left = std::max(pen(70.0), std::min(labelWidth, pen(kDesignWidth / 4.0)) + pen(kLabelMargins));
    const double right = size.width - pen(map.bands.empty() ? 120.0 : 150.0);
    const double top = titleHeight(pen, map.title.size());
    const double bottom = size.height - hourAxisHeight(pen, map.localOffsetMinutes);
    const std::size_t rows = std::max<std::size_t>(map.rows.size(), 1);
    return {left,        top, right, bottom, rows, right + pen(24.0), pen(kColourScaleWidth), right + pen(20.0),
            top + pen(10.0), pen(kBandKeySide), bandKeyStep(pen)};
}

void drawCells(const Pen& pen, const HeatMap& map, const HeatFrame& frame, float topMhz) {
    const double width = frame.cellWidth();
    const double height = frame.cellHeight();
    // Numbers only where they can be read, at the smallest readable size or
    // more, and fit their cells; the colour scale serves the rest.
    setFont(pen, std::min(12.0, height / pen.scale * 0.7));
    const bool numbered = map.bands.empty() && height * 0.7 >= kSmallestTextPixels &&
                          textWidth(pen.cr, "88") + pen(4.0) <= width;
    for (std::size_t row = 0; row < map.rows.size(); ++row) {
        const double y = frame.top + height * static_cast<double>(row);
        // Both edges of a row come from the same boundaries as its neighbours', so
        // that rows meet without a seam whatever the rounding.
        const double y0 = std::round(y);
        const double y1 = std::round(frame.top + height * static_cast<double>(row + 1));
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            const float muf = map.rows[row].mufs[static_cast<std::size_t>(hour)];
            const Colour colour = map.bands.empty() ? rampColour(muf, topMhz) : bandColour(map.bands[row], muf);
            setColour(pen.cr, colour);
            // Edges on whole pixels, so that neighbouring cells meet without a seam.
            const double x0 = std::round(frame.left + width * hour);
            const double x1 = std::round(frame.left + width * (hour + 1));
            cairo_rectangle(pen.cr, x0, y0, x1 - x0, y1 - y0);
            cairo_fill(pen.cr);
            if (numbered) {
                setColour(pen.cr, isDark(colour) ? Colour{1.0, 1.0, 1.0} : kTextColour);
                showText(pen.cr, wholeText(muf), frame.xOfHour(hour), y + height / 2.0, Align::centre);
            }
        }
    }
}

// The text, or as much of it as fits the room followed by an ellipsis; cut
// between characters, never inside one.
std::string fittedText(cairo_t* cr, std::string text, double room) {
    if (textWidth(cr, text) <= room) return text;
    const std::string ellipsis = "\u2026";
    // No glyph is narrower than a tenth of the font size.
    cairo_matrix_t font;
    cairo_get_font_matrix(cr, &font);
    text.resize(std::min(text.size(), static_cast<std::size_t>(room / (font.yy / 10.0)) + 1));
    while (!text.empty() && textWidth(cr, text + ellipsis) > room) {
        while (!text.empty() && continuesCharacter(text.back())) text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    return text + ellipsis;
}

void drawRowLabels(const Pen& pen, const HeatMap& map, const HeatFrame& frame) {
    setColour(pen.cr, kTextColour);
    setFont(pen, std::min(13.0, frame.cellHeight() / pen.scale * 0.8));
    const double right = frame.left - pen(kLabelGap);
    const double room = frame.left - pen(kLabelMargins);
    for (std::size_t row = 0; row < map.rows.size(); ++row) {
        const double y = frame.top + frame.cellHeight() * (static_cast<double>(row) + 0.5);
        showText(pen.cr, fittedText(pen.cr, map.rows[row].label, room), right, y, Align::right);
    }
}

void drawHeatMap(const Pen& pen, const HeatMap& map, PictureSize size) {
    float highest = 0.0f;
    for (const HeatMapRow& row : map.rows) {
        highest = std::max(highest, dayMaximum(row.mufs));
    }
    const float topMhz = std::max(scaleTop(highest), kScaleStepMhz);
    const HeatFrame frame = heatFrame(pen, map, size);
    drawTitle(pen, map.title);
    drawCells(pen, map, frame, topMhz);
    drawRowLabels(pen, map, frame);
    if (map.bands.empty()) {
        drawColourScale(pen, frame.scaleLeft, frame.top, frame.bottom, topMhz);
    } else {
        drawBandKey(pen, frame.bandKeyLeft, frame.bandKeyMiddle);
    }
    drawHourAxis(
        pen, frame.bottom, [&](int hour) { return frame.xOfHour(hour); }, map.localOffsetMinutes);
}

// Surfaces ----------------------------------------------------------------

struct ChartDrawing {
    const Pen& pen;
    PictureSize size;
    void operator()(const CurveChart& chart) const { drawCurveChart(pen, chart, size); }
    void operator()(const HeatMap& map) const { drawHeatMap(pen, map, size); }
};

void drawChart(cairo_t* cr, const Chart& chart, PictureSize size) {
    const Pen pen{cr, designScale(size)};
    setColour(cr, kBackgroundColour);
    cairo_paint(cr);
    std::visit(ChartDrawing{pen, size}, chart);
}

}  // namespace

// Half an hour of room at each side keeps the first and last markers off the frame.
double CurveFrame::xOfHour(int hour) const { return left + (right - left) * (hour + 0.5) / kHoursPerDay; }

double CurveFrame::yOfMhz(float mhz) const { return bottom - (bottom - top) * (mhz / topMhz); }

HeatMapFrame heatMapFrame(const HeatMap& map, PictureSize size) {
    // The labels' room is measured in the font the picture draws them in.
    const SurfacePointer surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
    const CairoPointer cr(cairo_create(surface.get()), cairo_destroy);
    return heatFrame(Pen{cr.get(), designScale(size)}, map, size);
}

CurveFrame curveFrame(const CurveChart& chart, PictureSize size) {
    const Pen pen{nullptr, designScale(size)};
    float highest = std::max(dayMaximum(chart.mufs), kLowestTopMhz);
    if (chart.secondCurve) {
        highest = std::max(highest, dayMaximum(chart.secondCurve->mufs));
    }
    if (chart.flagMhz) {
        highest = std::max(highest, *chart.flagMhz);
    }
    // Room above the highest point, so that no marker touches the frame.
    const float topMhz = scaleTop(highest + 1.0f);
    return {pen(80.0), titleHeight(pen, std::max<std::size_t>(chart.title.size(), 3)), size.width - pen(120.0),
            size.height - hourAxisHeight(pen, chart.localOffsetMinutes), topMhz};
}

std::string renderPicture(const Chart& chart, PictureFormat format, PictureSize size) {
    return renderDrawing(format, size, [&](cairo_t* cr) { drawChart(cr, chart, size); });
}

}  // namespace tarvelo
