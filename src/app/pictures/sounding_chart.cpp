// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictures/sounding_chart.hpp"

#include <algorithm>
#include <cmath>

#include "app/pictures/drawing.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

constexpr Colour kMeasuredColour{0.85, 0.35, 0.0};
constexpr Colour kNowcastColour{0.15, 0.6, 0.25};
constexpr Colour kGridColour{0.91, 0.91, 0.91};
constexpr float kLowestTopMhz = 10.0f;

struct PanelFrame {
    double left;
    double top;
    double right;
    double bottom;
    float topMhz;
    double x(int hour) const { return left + (right - left) * (hour + 0.5) / kHoursPerDay; }
    double y(float mhz) const { return bottom - (bottom - top) * std::min(mhz / topMhz, 1.0f); }
};

float highestValue(const SoundingChart& chart) {
    float highest = kLowestTopMhz;
    for (const SoundingPanel& panel : chart.panels) {
        for (const MeasuredPoint& point : panel.measured) highest = std::max(highest, point.mhz);
        for (const HourlyLine* line : {&panel.predicted, &panel.nowcast})
            for (const std::optional<float>& value : *line)
                if (value) highest = std::max(highest, *value);
    }
    return highest;
}

// A line through the hours that have a value, broken where one has none.
void drawLine(const Pen& pen, const PanelFrame& frame, const HourlyLine& line, const Colour& colour, bool dashed) {
    setColour(pen.cr, colour);
    cairo_set_line_width(pen.cr, pen(2.0));
    const double dashes[] = {pen(6.0), pen(4.0)};
    cairo_set_dash(pen.cr, dashes, dashed ? 2 : 0, 0.0);
    bool drawing = false;
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const std::optional<float>& value = line[static_cast<std::size_t>(hour)];
        if (!value) {
            drawing = false;
            continue;
        }
        if (drawing) {
            cairo_line_to(pen.cr, frame.x(hour), frame.y(*value));
        } else {
            cairo_move_to(pen.cr, frame.x(hour), frame.y(*value));
        }
        drawing = true;
    }
    cairo_stroke(pen.cr);
    cairo_set_dash(pen.cr, nullptr, 0, 0.0);
    // A dot at each hour, so that an hour without neighbours shows too.
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        if (const std::optional<float>& value = line[static_cast<std::size_t>(hour)]) {
            cairo_new_sub_path(pen.cr);
            cairo_arc(pen.cr, frame.x(hour), frame.y(*value), pen(dashed ? 1.5 : 2.0), 0.0, 2.0 * M_PI);
        }
    }
    cairo_fill(pen.cr);
}

void drawPoints(const Pen& pen, const PanelFrame& frame, const std::vector<MeasuredPoint>& points) {
    setColour(pen.cr, kMeasuredColour);
    cairo_set_line_width(pen.cr, pen(1.2));
    cairo_new_path(pen.cr);
    for (const MeasuredPoint& point : points) {
        cairo_new_sub_path(pen.cr);
        cairo_arc(pen.cr, frame.x(point.hour), frame.y(point.mhz), pen(2.6), 0.0, 2.0 * M_PI);
    }
    cairo_stroke(pen.cr);
}

void drawAxes(const Pen& pen, const PanelFrame& frame) {
    const float step = tickStep(frame.topMhz) * (frame.bottom - frame.top < pen(120.0) ? 2.0f : 1.0f);
    setFont(pen, 10.0);
    for (float mhz = 0.0f; mhz <= frame.topMhz; mhz += step) {
        setColour(pen.cr, kGridColour);
        cairo_set_line_width(pen.cr, pen(1.0));
        if (mhz > 0.0f) strokeHorizontal(pen.cr, frame.left, frame.right, frame.y(mhz));
        setColour(pen.cr, kTextColour);
        showText(pen.cr, wholeText(mhz), frame.left - pen(5.0), frame.y(mhz), Align::right);
    }
    for (int hour = 0; hour < kHoursPerDay; hour += 6)
        showText(pen.cr, std::to_string(hour), frame.x(hour), frame.bottom + pen(11.0), Align::centre);
    setColour(pen.cr, kTextColour);
    cairo_set_line_width(pen.cr, pen(1.0));
    cairo_rectangle(pen.cr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    cairo_stroke(pen.cr);
}

// A line above the panel, in a smaller font where the panel is narrow, and
// cut at its right edge where even the smallest readable font is too wide.
void showFittedText(const Pen& pen, const std::string& text, const PanelFrame& frame, double y, bool bold) {
    const double room = frame.right - frame.left + pen(24.0);
    setFont(pen, 11.0, bold);
    const double width = textWidth(pen.cr, text);
    if (width > room) {
        cairo_matrix_t matrix;
        cairo_get_font_matrix(pen.cr, &matrix);
        cairo_set_font_size(pen.cr, std::max(kSmallestTextPixels, matrix.yy * room / width));
    }
    cairo_save(pen.cr);
    cairo_rectangle(pen.cr, frame.left - pen(24.0), y - pen(14.0), room, pen(22.0));
    cairo_clip(pen.cr);
    showText(pen.cr, text, frame.left - pen(24.0), y, Align::left);
    cairo_restore(pen.cr);
}

void drawPanel(const Pen& pen, const SoundingPanel& panel, const PanelFrame& frame) {
    drawAxes(pen, frame);
    drawPoints(pen, frame, panel.measured);
    drawLine(pen, frame, panel.predicted, kMufColour, false);
    drawLine(pen, frame, panel.nowcast, kNowcastColour, true);
    setColour(pen.cr, kTextColour);
    showFittedText(pen, panel.station, frame, frame.top - pen(26.0), true);
    showFittedText(pen, panel.figures, frame, frame.top - pen(12.0), false);
}

// What the marks mean, once for every panel, right-aligned in the title band.
void drawKey(const Pen& pen, const SoundingChart& chart, PictureSize size) {
    setFont(pen, 13.0);
    const double right = size.width - pen(24.0);
    double y = pen(28.0);
    const auto entry = [&](const Colour& colour, const std::string& text, bool point, bool dashed) {
        const double start = right - textWidth(pen.cr, text);
        setColour(pen.cr, colour);
        cairo_set_line_width(pen.cr, pen(point ? 1.2 : 2.0));
        const double dashes[] = {pen(6.0), pen(4.0)};
        cairo_set_dash(pen.cr, dashes, dashed ? 2 : 0, 0.0);
        cairo_new_path(pen.cr);
        if (point) {
            cairo_arc(pen.cr, start - pen(20.0), y, pen(2.6), 0.0, 2.0 * M_PI);
            cairo_stroke(pen.cr);
        } else {
            strokeHorizontal(pen.cr, start - pen(40.0), start - pen(8.0), y);
        }
        cairo_set_dash(pen.cr, nullptr, 0, 0.0);
        setColour(pen.cr, kTextColour);
        showText(pen.cr, text, start, y, Align::left);
        y += pen(20.0);
    };
    entry(kMeasuredColour, "Measured: an hour's median MUF(3000)", true, false);
    entry(kMufColour, "Predicted with the given solar activity, mean of the dates", false, false);
    if (chart.nowcast) entry(kNowcastColour, "Nowcast with the SSN fitted to the days before", false, true);
}

void drawChart(const Pen& pen, const SoundingChart& chart, PictureSize size) {
    setColour(pen.cr, kBackgroundColour);
    cairo_paint(pen.cr);
    drawTitle(pen, chart.title);
    drawKey(pen, chart, size);
    const std::size_t count = std::max<std::size_t>(chart.panels.size(), 1);
    const auto columns = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count) * 1.5)));
    const std::size_t rows = (count + columns - 1) / columns;
    const double top = std::max(titleHeight(pen, chart.title.size()), pen(chart.nowcast ? 92.0 : 72.0));
    const double cellWidth = (size.width - pen(24.0)) / static_cast<double>(columns);
    const double cellHeight = (size.height - top - pen(12.0)) / static_cast<double>(rows);
    const float topMhz = scaleTop(highestValue(chart) + 1.0f);
    for (std::size_t index = 0; index < chart.panels.size(); ++index) {
        const double left = pen(12.0) + cellWidth * static_cast<double>(index % columns);
        const double cellTop = top + cellHeight * static_cast<double>(index / columns);
        const PanelFrame frame{left + pen(34.0), cellTop + pen(40.0), left + cellWidth - pen(10.0),
                               cellTop + cellHeight - pen(20.0), topMhz};
        drawPanel(pen, chart.panels[index], frame);
    }
}

}  // namespace

std::string renderSoundingChart(const SoundingChart& chart, PictureFormat format, PictureSize size) {
    return renderDrawing(format, size, [&](cairo_t* cr) { drawChart(Pen{cr, designScale(size)}, chart, size); });
}

}  // namespace tarvelo
