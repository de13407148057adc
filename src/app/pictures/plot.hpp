// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views as pictures: a curve of the MUF against the UTC hour for one
// path, or a heat map of hours against destinations, days, months or bands.
// One drawing routine serves every format; the surface decides the file.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/pictures/picture_format.hpp"
#include "app/views/amateur_bands.hpp"
#include "prediction/day_table.hpp"

namespace tarvelo {

// A MUF curve beside the chart's own, with the key's text for it.
struct LabelledCurve {
    DayTable mufs;
    std::string label;
};

struct CurveChart {
    std::vector<std::string> title;  // one string per title line
    DayTable mufs;
    bool showFot = false;
    std::optional<float> flagMhz;
    std::optional<int> localOffsetMinutes;  // adds a local-time hour line
    std::string mufLabel = "MUF";           // the key's text for mufs
    std::optional<LabelledCurve> secondCurve;  // the long path beside the short
};

struct HeatMapRow {
    std::string label;
    DayTable mufs;
};

struct HeatMap {
    std::vector<std::string> title;
    std::vector<HeatMapRow> rows;  // top row first
    // When not empty, row i is band i and its cells show open, good or
    // closed instead of the MUF.
    std::vector<AmateurBand> bands;
    std::optional<int> localOffsetMinutes;
};

using Chart = std::variant<CurveChart, HeatMap>;

// Where the curve chart puts an hour and a frequency, in pixels from the top
// left corner; the drawing and its tests share it.
struct CurveFrame {
    double left;
    double top;
    double right;
    double bottom;
    float topMhz;  // the frequency at the top edge
    double xOfHour(int hour) const;
    double yOfMhz(float mhz) const;
};
CurveFrame curveFrame(const CurveChart& chart, PictureSize size);

// Where the heat map puts its cells and its key, in pixels from the top left
// corner; the drawing and its tests share it. The key is the MUF colour
// scale, low at the bottom, or for band rows the squares of good, open and
// closed from the top.
struct HeatMapFrame {
    double left;
    double top;
    double right;
    double bottom;
    std::size_t rows;
    double scaleLeft;  // the colour scale's bar, from top to bottom
    double scaleWidth;
    double bandKeyLeft;    // the band key's squares
    double bandKeyMiddle;  // the first square's middle line, where its text stands
    double bandKeySide;
    double bandKeyStep;  // from one square's middle to the next one's
    double cellWidth() const { return (right - left) / 24.0; }
    double cellHeight() const { return (bottom - top) / static_cast<double>(rows); }
    double xOfHour(int hour) const { return left + cellWidth() * (hour + 0.5); }
    double yOfRow(std::size_t row) const { return top + cellHeight() * (static_cast<double>(row) + 0.5); }
};
HeatMapFrame heatMapFrame(const HeatMap& map, PictureSize size);

// The whole file's bytes.
std::string renderPicture(const Chart& chart, PictureFormat format, PictureSize size);

}  // namespace tarvelo
