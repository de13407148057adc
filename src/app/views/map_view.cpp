// SPDX-License-Identifier: GPL-3.0-or-later
// map: the MUF from one transmitter to every point of the Earth at one UTC
// hour or all 24. As text, a character map of 5-degree cells; the grid of
// --step for CSV and JSON.

#include <algorithm>
#include <cmath>

#include "app/inputs/number_text.hpp"
#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"
#include "geometry/great_circle.hpp"

namespace tarvelo {

namespace {

constexpr int kMufDigitStepMhz = 5;
constexpr int kHighestMufDigit = 9;
// A longitude on the ruler over the map every this many cells (30 degrees).
constexpr std::size_t kRulerCells = 6;
constexpr std::size_t kLabelWidth = 7;

const WorldMap& worldMap(const PlanningView& view) { return *view.map; }

std::string hourText(int hour) { return std::to_string(hour) + " UTC"; }

std::string mapTitle(const WorldMap& map) {
    if (map.request.band)
        return "The " + std::to_string(map.request.band->metres) + " m band at every point of the world";
    return "MUF to every point of the world";
}

std::vector<std::string> mapHeading(const PlanningView& view) {
    const WorldMap& map = worldMap(view);
    const std::vector<int>& hours = map.request.hours;
    const std::string when = hours.size() == 1 ? hourText(hours.front()) : "every UTC hour";
    return {mapTitle(map) + wayTitle(map.request.way), endLine("From: ", view.transmitter),
            dateText(map.request.date) + ", " + solarText(map.solar) + ", " + when};
}

std::string mapRowLabel(const PlanningView& view, std::size_t row) {
    return latitudeText(worldMap(view).grid.latitudes[row]);
}

// The digit of the MUF's 5 MHz step, by comparison so that a MUF just under
// a step's edge is never rounded up into it.
char mufDigit(float muf) {
    int digit = 0;
    while (digit < kHighestMufDigit && muf >= static_cast<float>((digit + 1) * kMufDigitStepMhz)) ++digit;
    return static_cast<char>('0' + digit);
}

char cellMark(const WorldMap& map, std::size_t hour, std::size_t point) {
    const std::optional<float> muf = map.values.muf(hour, point);
    if (!muf) return ' ';
    return map.request.band ? bandMark(*map.request.band, *muf) : mufDigit(*muf);
}

// The cell that holds a site: its north and west edges belong to it.
std::size_t cellOf(const MapGrid& grid, const Site& site) {
    const double step = grid.stepDegrees;
    const double row = std::floor((90.0 - static_cast<double>(site.latitude)) / step);
    const double column = std::floor((wrappedLongitude(eastLongitude(site.longitude)) + 180.0) / step);
    const double lastRow = static_cast<double>(grid.latitudes.size() - 1);
    return (static_cast<std::size_t>(std::clamp(row, 0.0, lastRow)) * grid.longitudes.size()) +
           static_cast<std::size_t>(column);
}

// "180W" over the first cell, then every 30 degrees eastward.
std::string rulerLine(const MapGrid& grid, int hour) {
    std::string line = padRight(hourText(hour), kLabelWidth);
    for (std::size_t column = 0; column < grid.longitudes.size(); column += kRulerCells) {
        const float west = grid.longitudes[column] - (grid.stepDegrees / 2.0f);
        const std::string name = west == 0.0f ? "0" : shortestDecimal(std::fabs(west)) + (west < 0.0f ? "W" : "E");
        line += padRight(name, kRulerCells);
    }
    return line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
}

std::string hourMapText(const PlanningView& view, std::size_t hour) {
    const WorldMap& map = worldMap(view);
    const MapGrid& grid = map.grid;
    const std::size_t transmitterCell = cellOf(grid, view.transmitter);
    std::string text = rulerLine(grid, map.request.hours[hour]);
    std::size_t point = 0;
    for (std::size_t row = 0; row < grid.latitudes.size(); ++row) {
        text += padRight(mapRowLabel(view, row), kLabelWidth);
        for (std::size_t column = 0; column < grid.longitudes.size(); ++column, ++point) {
            text += point == transmitterCell ? '@' : cellMark(map, hour, point);
        }
        text += '\n';
    }
    return text;
}

std::string mapLegend(const WorldMap& map) {
    std::string text = "\nEach cell is 5 degrees, from 180W eastward and from the North Pole down, and\n";
    if (map.request.band) return text + "shows the band at its centre. @ is From.\n" + bandLegend();
    return text +
           "its digit is the MUF at its centre in steps of 5 MHz: 0 under 5 MHz, 1 from\n"
           "5 to under 10 MHz, and so on to 9 from 45 MHz up. @ is From.\n";
}

std::string mapText(const PlanningView& view) {
    const WorldMap& map = worldMap(view);
    std::string text;
    for (const std::string& line : mapHeading(view)) text += line + '\n';
    for (std::size_t hour = 0; hour < map.request.hours.size(); ++hour) text += '\n' + hourMapText(view, hour);
    return text + mapLegend(map);
}

}  // namespace

const ViewDefinition kMapView{
    "map",
    "Show the MUF from one station on a map of the world.",
    "Every point of the map is a receiver, as TO is in path: the MUF there at\n"
    "UTC hour H is the one that path FROM POINT shows on its row H. FROM takes\n"
    "the forms that path takes; --mark takes them too, or all for every\n"
    "destination of the menu. The text is a map of 5-degree cells; CSV and JSON\n"
    "give the centres of the cells of --step: 0.25, 0.5, 1, 2, 2.5, 3, 5 or 10\n"
    "degrees. The day and night line of the picture is the standard solar\n"
    "position's, not the model's own sun.\n"
    "\n"
    "Examples:\n"
    "  tarvelo map --date 6-21 --ssn 100 --hour 14\n"
    "  tarvelo map FN31pr --sfi 150 --hour 20 --band 20m\n"
    "  tarvelo map --ssn 100 --hour all --step 1 --format csv -o map.csv",
    ViewEnds::wholeEarth,
    ViewDates::oneDay,
    ViewRows::mapPoints,
    "hours",
    mapHeading,
    mapRowLabel,
    mapText,
};

}  // namespace tarvelo
