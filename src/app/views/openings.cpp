// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/openings.hpp"

#include <algorithm>
#include <chrono>

#include "app/inputs/utc_offset.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

CalendarDate addDays(CalendarDate date, int days) {
    using namespace std::chrono;
    const year_month_day start{year{date.year}, month{static_cast<unsigned>(date.month)},
                               day{static_cast<unsigned>(date.day)}};
    const year_month_day later{sys_days{start} + std::chrono::days{days}};
    return {static_cast<int>(later.year()), static_cast<int>(static_cast<unsigned>(later.month())),
            static_cast<int>(static_cast<unsigned>(later.day()))};
}

std::string paddedNumber(int value, int digits) {
    std::string text = std::to_string(value);
    return text.size() < static_cast<std::size_t>(digits) ? std::string(digits - text.size(), '0') + text : text;
}

// Written for each of the many openings of a year, so without printf.
std::string isoDateText(const CalendarDate& date) {
    return paddedNumber(date.year, 4) + "-" + paddedNumber(date.month, 2) + "-" + paddedNumber(date.day, 2);
}

bool sameSolarActivity(const SolarActivity& a, const SolarActivity& b) {
    return a.sunspotNumber == b.sunspotNumber && a.flux == b.flux && a.published == b.published;
}

namespace {

BandState stateAt(std::span<const PathDay> days, const AmateurBand& band, int hour) {
    const PathDay& day = days[static_cast<std::size_t>(hour / kHoursPerDay)];
    return bandState(band, day.mufs[static_cast<std::size_t>(hour % kHoursPerDay)]);
}

bool openInEveryHour(const PathDay& day, const AmateurBand& band) {
    return std::all_of(day.mufs.begin(), day.mufs.end(),
                       [&](float muf) { return bandState(band, muf) != BandState::closed; });
}

// Its good hours and its peak, from the hours of the run.
Opening describedRun(std::span<const PathDay> days, const AmateurBand& band, HourRun run) {
    Opening opening{run, {}, 0, run.start, 0.0f};
    bool peakFound = false;
    for (int hour = run.start; hour < run.end; ++hour) {
        const float muf = days[static_cast<std::size_t>(hour / kHoursPerDay)].mufs[static_cast<std::size_t>(hour % kHoursPerDay)];
        if (!peakFound || muf > opening.peakMuf) {
            opening.peakMuf = muf;
            opening.peakHour = hour;
            peakFound = true;
        }
        if (stateAt(days, band, hour) != BandState::good) continue;
        ++opening.goodHours;
        if (!opening.good.empty() && opening.good.back().end == hour) {
            opening.good.back().end = hour + 1;
        } else {
            opening.good.push_back({hour, hour + 1});
        }
    }
    return opening;
}

}  // namespace

std::vector<Opening> bandOpenings(std::span<const PathDay> days, const AmateurBand& band) {
    std::vector<bool> allDay;
    for (const PathDay& day : days) allDay.push_back(openInEveryHour(day, band));
    const auto dayOf = [](int hour) { return static_cast<std::size_t>(hour / kHoursPerDay); };
    const int hours = static_cast<int>(days.size()) * kHoursPerDay;
    std::vector<Opening> openings;
    for (int hour = 0; hour < hours;) {
        if (allDay[dayOf(hour)]) {
            openings.push_back(describedRun(days, band, {hour, hour + kHoursPerDay}));
            hour += kHoursPerDay;
            continue;
        }
        if (stateAt(days, band, hour) == BandState::closed) {
            ++hour;
            continue;
        }
        const int start = hour;
        while (hour < hours && !allDay[dayOf(hour)] && stateAt(days, band, hour) != BandState::closed) ++hour;
        openings.push_back(describedRun(days, band, {start, hour}));
    }
    return openings;
}

std::span<const PathDay> targetDays(const OpeningsView& view, std::size_t target) {
    return std::span<const PathDay>(view.rows).subspan(target * view.dates.size(), view.dates.size());
}

std::vector<BandOpenings> viewOpenings(const OpeningsView& view) {
    std::vector<BandOpenings> result;
    for (std::size_t target = 0; target < view.targets.size(); ++target) {
        for (const AmateurBand& band : view.bands)
            result.push_back({target, band, bandOpenings(targetDays(view, target), band)});
    }
    return result;
}

DatedHour datedHour(const OpeningsView& view, int hour) {
    return {addDays(view.dates.front(), hour / kHoursPerDay), hour % kHoursPerDay};
}

std::string bandName(const AmateurBand& band) { return std::to_string(band.metres) + " m"; }

namespace {

constexpr std::size_t kLineWidth = 80;
// Wider labels go on a line of their own, so that the times stay in line.
constexpr std::size_t kWidestLabelColumn = 24;
constexpr std::size_t kBandWidth = 5;  // "160 m"
constexpr std::size_t kDateWidth = 6;  // "Jan 15"

std::string twoDigits(int value) { return paddedNumber(value, 2); }

// An hour that ends a run is 24 rather than the next day's 0.
int clockHour(int hour, bool ending) { return ending && hour % kHoursPerDay == 0 ? kHoursPerDay : hour % kHoursPerDay; }

std::string clockText(int hour, bool ending) { return twoDigits(clockHour(hour, ending)) + ":00"; }

}  // namespace

std::string runClockText(const HourRun& run) { return clockText(run.start, false) + "-" + clockText(run.end, true); }

namespace {

std::string calendarText(const CalendarDate& date) { return dateText({date.month, date.day}); }

std::string spanText(const OpeningsView& view) {
    const CalendarDate& first = view.dates.front();
    const CalendarDate& last = view.dates.back();
    const std::string days = " (" + std::to_string(view.dates.size()) + (view.dates.size() == 1 ? " day)" : " days)");
    if (first == last) return calendarText(first) + " " + std::to_string(first.year) + days;
    const std::string start = calendarText(first) + (first.year == last.year ? "" : " " + std::to_string(first.year));
    return start + " to " + calendarText(last) + " " + std::to_string(last.year) + days;
}

// The date line, with the solar activity when every day has the same, and
// otherwise a line for each value in turn.
std::vector<std::string> whenLines(const OpeningsView& view) {
    std::vector<const SolarActivity*> values;
    for (std::size_t day = 0; day < view.dates.size(); ++day) {
        const SolarActivity& solar = view.rows[day].solar;
        if (values.empty() || !sameSolarActivity(*values.back(), solar)) values.push_back(&solar);
    }
    if (values.size() == 1) return {spanText(view) + ", " + solarText(*values.front())};
    std::vector<std::string> lines{spanText(view) + ", each month's solar activity:"};
    for (const SolarActivity* solar : values) lines.push_back("  " + solarText(*solar));
    return lines;
}

std::string hourRange(int start, int end) {
    return twoDigits(clockHour(start, false)) + "-" + twoDigits(clockHour(end, true));
}

// "(good 14-16, peak 31 MHz at 15)".
std::string detailText(const Opening& opening) {
    std::string good;
    for (const HourRun& run : opening.good) good += (good.empty() ? "good " : " and ") + hourRange(run.start, run.end);
    return "(" + (good.empty() ? "" : good + ", ") + "peak " + wholeText(opening.peakMuf) + " MHz at " +
           twoDigits(opening.peakHour % kHoursPerDay) + ")";
}

struct Columns {
    std::size_t label;
    std::string blankLabel;
};

Columns columnsOf(const OpeningsView& view) {
    std::size_t widest = 0;
    for (const Site& target : view.targets) widest = std::max(widest, displayWidth(placeName(target)));
    const std::size_t label = std::min(widest, kWidestLabelColumn);
    return {label, std::string(label, ' ')};
}

// The local start and end, on the line under the UTC times.
std::string localLine(const OpeningsView& view, const Opening& opening, const std::string& indent) {
    const int offset = *view.utcOffsetMinutes;
    const auto local = [&](int hour) {
        // Minutes from the span's first midnight, in local time.
        const int minutes = hour * 60 + offset;
        const int dayShift = (minutes >= 0 ? minutes : minutes - 24 * 60 + 1) / (24 * 60);
        const int clock = minutes - dayShift * 24 * 60;
        return std::pair{addDays(view.dates.front(), dayShift), clock};
    };
    const auto [startDate, startMinutes] = local(opening.hours.start);
    const auto [endDate, endMinutes] = local(opening.hours.end);
    const auto clock = [](int minutes) { return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60); };
    const bool endsAtMidnight = endMinutes == 0 && !(endDate == startDate);
    return indent + padRight(calendarText(startDate), kDateWidth) + " " + clock(startMinutes) + "-" +
           (endsAtMidnight ? std::string("24:00") : clock(endMinutes)) + " " + utcOffsetText(offset) + "\n";
}

std::string openingLines(const OpeningsView& view, const std::string& lead, const Opening& opening,
                         std::size_t labelWidth) {
    const DatedHour start = datedHour(view, opening.hours.start);
    const std::string times = padRight(calendarText(start.date), kDateWidth) + " " +
                              runClockText(opening.hours) + " UTC";
    const std::string line = lead + times;
    const std::string details = detailText(opening);
    // The details wrap under the times rather than pass the 80th column.
    const std::string indent(labelWidth + 2 + kBandWidth + 3, ' ');
    std::string text = displayWidth(line) + 2 + details.size() <= kLineWidth ? line + "  " + details + "\n"
                                                                             : line + "\n" + indent + details + "\n";
    if (view.utcOffsetMinutes) text += localLine(view, opening, indent);
    return text;
}

std::string groupText(const OpeningsView& view, const BandOpenings& group, const Columns& columns) {
    const std::string label = placeName(view.targets[group.target]);
    const bool fits = displayWidth(label) <= columns.label;
    std::string text = fits ? "" : label + "\n";
    const std::string lead =
        padRight(fits ? label : columns.blankLabel, columns.label) + "  " + padLeft(bandName(group.band), kBandWidth) + "   ";
    if (group.openings.empty()) return text + lead + "no opening\n";
    for (const Opening& opening : group.openings) text += openingLines(view, lead, opening, columns.label);
    return text;
}

}  // namespace

std::string openingsText(const OpeningsView& view) {
    std::string text = "Band openings by UTC hour" + wayTitle(view.way) + "\n";
    text += endLine("From: ", view.from) + "\n";
    for (const std::string& line : whenLines(view)) text += line + "\n";
    if (view.utcOffsetMinutes) text += "Local times at " + localTimeName(*view.utcOffsetMinutes, view.localZone) + " under the UTC times.\n";
    const Columns columns = columnsOf(view);
    std::size_t previousTarget = view.targets.size();
    for (const BandOpenings& group : viewOpenings(view)) {
        if (group.target != previousTarget) text += "\n";
        previousTarget = group.target;
        text += groupText(view, group, columns);
    }
    return text;
}

}  // namespace tarvelo
