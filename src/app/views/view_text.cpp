// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/view_text.hpp"

#include <algorithm>
#include <cctype>

#include <utf8proc.h>

#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_tables.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/views/view_table.hpp"
#include "dialogue/startup_values.hpp"
#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {

// The local-time row's label: "Local", with the offset when it is not whole
// hours, since then each cell is a time of its own ("05:30").
std::string localLabel(int offsetMinutes) {
    if (offsetMinutes % 60 == 0) return "Local";
    return "Local " + utcOffsetText(offsetMinutes).substr(3);
}

std::string gridText(const std::string& heading, const std::vector<GridRow>& rows, std::optional<int> offset) {
    std::size_t labelWidth = displayWidth(heading);
    std::size_t cellWidth = 2;
    if (offset) {
        labelWidth = std::max(labelWidth, displayWidth(localLabel(*offset)));
        cellWidth = std::max(cellWidth, localClockText(0, *offset).size());
    }
    for (const GridRow& row : rows) {
        labelWidth = std::max(labelWidth, displayWidth(row.label));
        for (const std::string& cell : row.cells) cellWidth = std::max(cellWidth, cell.size());
    }
    ++cellWidth;
    auto line = [&](const std::string& label, auto cellOfHour) {
        std::string text = padRight(label, labelWidth);
        for (int hour = 0; hour < kHoursPerDay; ++hour) text += padLeft(cellOfHour(hour), cellWidth);
        return text + '\n';
    };
    std::string text = line(heading, [](int hour) { return std::to_string(hour); });
    if (offset) {
        // Under "UTC", which ends the sheet's longer heading.
        text += line(padLeft(localLabel(*offset), displayWidth(heading)),
                     [&](int hour) { return localClockText(hour, *offset); });
    }
    for (const GridRow& row : rows) {
        text += line(row.label, [&](int hour) { return row.cells[static_cast<std::size_t>(hour)]; });
    }
    return text;
}


std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text + '\n';
}

// A MUF in whole MHz, or "." for an hour below the flag frequency.
std::string mufCell(const PlanningView& view, float muf) {
    if (view.flag && muf < *view.flag) return ".";
    return wholeText(muf);
}

}  // namespace

std::string wayTitle(PathWay way) {
    switch (way) {
        case PathWay::longPath:
            return ", long path";
        case PathWay::shortPath:
            break;
    }
    return "";
}

bool showsBothWays(const PlanningView& view) {
    return !view.rows.empty() && view.rows.front().way != view.rows.back().way;
}

std::string longPathRangeLine(const RangeBearing& longPath) { return "Long path: " + rangeText(longPath); }

std::vector<std::string> pathHeading(const std::string& title, const Site& from, const Site& to,
                                     const std::string& when, const PathDay& day) {
    return {title + wayTitle(day.way), endLine("From: ", from), endLine("To:   ", to),
            when + ", " + solarText(day.solar) + ", " + rangeText(day.rangeBearing)};
}

bool hasSolarOfEachRow(const PlanningView& view) {
    const SolarActivity& first = view.rows.front().solar;
    return std::any_of(view.rows.begin(), view.rows.end(), [&](const PathDay& day) {
        return day.solar.published != first.published || day.solar.flux != first.flux;
    });
}

std::string monthName(int month) {
    return std::string(kMonthAbbreviations.substr(static_cast<std::size_t>(month - 1) * 3, 3));
}

std::string dateText(const PathDate& date) { return monthName(date.month) + " " + std::to_string(date.day); }

std::string coordinatesText(const Site& site) {
    // Longitudes are kept west positive.
    return shortestDecimal(std::fabs(site.latitude)) + (site.latitude < 0.0f ? "S " : "N ") +
           shortestDecimal(std::fabs(site.longitude)) + (site.longitude > 0.0f ? "W" : "E");
}

std::string placeName(const Site& site) {
    const std::string_view label = trimmed(site.label);
    return label.empty() ? coordinatesText(site) : std::string(label);
}

std::vector<std::string> viewHeading(const PlanningView& view) { return view.definition->heading(view); }

std::string viewText(const PlanningView& view) { return view.definition->text(view); }

std::string viewRowLabel(const PlanningView& view, std::size_t row) { return view.definition->rowLabel(view, row); }

std::vector<std::string> viewPathHeading(const std::string& title, const PlanningView& view, const std::string& when) {
    if (!showsBothWays(view)) {
        std::vector<std::string> heading =
            pathHeading(title, view.transmitter, view.destinations.front(), when, view.rows.front());
        if (hasSolarOfEachRow(view))
            heading.back() = when + ", each month's SFI (below), " + rangeText(view.rows.front().rangeBearing);
        return heading;
    }
    // The short path's day comes first.
    std::vector<std::string> lines = pathHeading(title + ", short path (SP) and long path (LP)", view.transmitter,
                                                 view.destinations.front(), when, view.rows.front());
    lines.push_back(longPathRangeLine(view.rows.back().rangeBearing));
    return lines;
}

std::string endLine(const std::string& heading, const Site& site) {
    const std::string name = placeName(site);
    const std::string coordinates = coordinatesText(site);
    return heading + (name == coordinates ? coordinates : name + ", " + coordinates);
}

std::string solarText(const SolarActivity& solar) {
    std::string text = "SSN " + shortestDecimal(solar.sunspotNumber);
    if (solar.flux && solar.published) {
        return text + ", SFI " + shortestDecimal(*solar.flux) + " (" +
               std::string(solarSourceName(solar.published->source)) + " for " +
               yearMonthText(solar.published->month) + ")";
    }
    if (solar.flux) text += " (SFI " + shortestDecimal(*solar.flux) + ")";
    return text;
}

std::string offsetLine(const PlanningView& view) {
    return view.utcOffsetMinutes ? "Local is " + localTimeName(*view.utcOffsetMinutes, view.localZone) + ".\n"
                                 : std::string();
}

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t character = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &character);
        if (length <= 0) {
            ++width;
            ++at;
            continue;
        }
        width += static_cast<std::size_t>(std::max(0, utf8proc_charwidth(character)));
        at += static_cast<std::size_t>(length);
    }
    return width;
}

std::string padRight(const std::string& text, std::size_t width) {
    const std::size_t length = displayWidth(text);
    return text + std::string(width > length ? width - length : 0, ' ');
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t length = displayWidth(text);
    return std::string(width > length ? width - length : 0, ' ') + text;
}

std::string rangeText(const RangeBearing& rangeBearing) {
    return "range " + wholeText(rangeBearing.rangeMiles) + " mi (" + wholeText(kilometres(rangeBearing.rangeMiles)) +
           " km), bearing " + wholeText(rangeBearing.bearingDegrees) + " degrees";
}

std::string wholeText(float value) { return std::to_string(static_cast<long>(printedWhole(value))); }

std::string gridViewText(const PlanningView& view, const std::string& gridHeading, const std::vector<GridRow>& rows,
                         const std::string& legend) {
    return joinedLines(viewHeading(view)) + gridText(gridHeading, rows, view.utcOffsetMinutes) + legend;
}

GridRow mufRow(const PlanningView& view, std::string label, const PathDay& day) {
    GridRow row{std::move(label), {}};
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        row.cells[static_cast<std::size_t>(hour)] = mufCell(view, day.mufs[static_cast<std::size_t>(hour)]);
    }
    return row;
}

char bandMark(const AmateurBand& band, float muf) {
    switch (bandState(band, muf)) {
        case BandState::good:
            return '#';
        case BandState::open:
            return '+';
        case BandState::closed:
            break;
    }
    return '.';
}

std::string bandLegend() {
    return "# good: at or below the FOT, 0.85 x MUF, which works on most days of the month\n"
           "+ open: at or below the MUF    . closed\n";
}

std::string mufLegend(const PlanningView& view) {
    std::string text = "\nMUF in whole MHz at each UTC hour.";
    if (view.flag) text += " \".\": below the flag frequency, " + shortestDecimal(*view.flag) + " MHz.";
    return text + '\n' + offsetLine(view);
}

namespace {

// Each row's solar activity when they differ, under the legend.
std::string rowSolarLines(const PlanningView& view) {
    if (!hasSolarOfEachRow(view)) return {};
    std::string text = "\n";
    for (const PathDay& day : view.rows) text += dateText(day.date) + ": " + solarText(day.solar) + '\n';
    return text;
}

}  // namespace

namespace {

std::string dateRowText(const PathDate& date) { return monthName(date.month) + padLeft(std::to_string(date.day), 3); }

// With --band, a block of the dates for each band, highest first, each
// hour the band's mark.
std::vector<GridRow> bandDateRows(const PlanningView& view) {
    std::vector<GridRow> rows;
    for (const AmateurBand& band : view.bands) {
        for (const PathDay& day : view.rows) {
            const std::string lead = view.bands.size() > 1 ? padLeft(std::to_string(band.metres) + " m", 5) + "  " : "";
            GridRow row{lead + dateRowText(day.date) + "  ", {}};
            for (int hour = 0; hour < kHoursPerDay; ++hour)
                row.cells[static_cast<std::size_t>(hour)] = bandMark(band, day.mufs[static_cast<std::size_t>(hour)]);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

std::string dateRowsText(const PlanningView& view) {
    if (!view.bands.empty())
        return gridViewText(view, "UTC", bandDateRows(view), "\n" + bandLegend() + offsetLine(view) + rowSolarLines(view));
    std::vector<GridRow> rows;
    for (const PathDay& day : view.rows) rows.push_back(mufRow(view, dateRowText(day.date) + "  ", day));
    return gridViewText(view, "UTC", rows, mufLegend(view) + rowSolarLines(view));
}

std::string dateRowsTitle(const PlanningView& view) {
    if (view.bands.empty()) return "MUF";
    std::string names;
    for (std::size_t index = 0; index < view.bands.size(); ++index) {
        const bool last = index + 1 == view.bands.size();
        names += (index == 0 ? "" : last ? " and " : ", ") + std::to_string(view.bands[index].metres) + " m";
    }
    return "The " + names + (view.bands.size() > 1 ? " bands" : " band");
}

std::string dateRowLabel(const PlanningView& view, std::size_t row) { return dateText(view.rows[row].date); }

}  // namespace tarvelo
