// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a band opens: the runs of hours in which a band carries a path, over
// a span of consecutive days, by the rules of the bands view (open at or
// below the MUF, good at or below the FOT).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/views/amateur_bands.hpp"
#include "dialogue/case_record.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// A day of the calendar, with its year, which the openings' times need.
struct CalendarDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to the month's length
    bool operator==(const CalendarDate&) const = default;
};

// The date that many days later (or earlier).
CalendarDate addDays(CalendarDate date, int days);
// The number with leading zeros to at least that many digits: "07".
std::string paddedNumber(int value, int digits);
// "2027-01-05".
std::string isoDateText(const CalendarDate& date);
// Whether two days have the same solar activity, from the same source.
bool sameSolarActivity(const SolarActivity& a, const SolarActivity& b);

// A run of hours [start, end), counted from 00 UTC of the span's first day.
struct HourRun {
    int start;
    int end;
};

struct Opening {
    HourRun hours;
    std::vector<HourRun> good;  // the runs of good hours inside it, in order
    int goodHours;
    int peakHour;  // the first hour of the highest MUF, counted as the hours are
    float peakMuf;
};

// The openings of a band on one path, given its days in order, each the day
// after the one before. A run goes on across midnight into the next day,
// except that a day open in all its hours is an opening of its own, 00:00 to
// 24:00, so that a band that stays open shows each day rather than one run
// of many days. A run still open at the span's end ends there.
std::vector<Opening> bandOpenings(std::span<const PathDay> days, const AmateurBand& band);

// Everything an output of the openings shows.
struct OpeningsView {
    Site from;
    std::vector<Site> targets;
    std::vector<CalendarDate> dates;  // consecutive days
    // The sweep's: target by target, each in date order.
    std::vector<PathDay> rows;
    std::vector<AmateurBand> bands;  // highest frequency first
    PathWay way = PathWay::shortPath;
    std::optional<int> utcOffsetMinutes;
    std::string localZone;  // the system zone's name, for local time in it
};

// The path-days of one target, in date order.
std::span<const PathDay> targetDays(const OpeningsView& view, std::size_t target);

// The openings of a band to a target, found once for every output.
struct BandOpenings {
    std::size_t target;
    AmateurBand band;
    std::vector<Opening> openings;
};
// Target by target, each band highest frequency first.
std::vector<BandOpenings> viewOpenings(const OpeningsView& view);

// The calendar date and the UTC hour of an hour counted from the span's
// first day; the end of a run at midnight falls on the next day's hour 0.
struct DatedHour {
    CalendarDate date;
    int hour;
};
DatedHour datedHour(const OpeningsView& view, int hour);

// "13:00-17:00", a run ending at midnight "22:00-24:00".
std::string runClockText(const HourRun& run);

// "10 m".
std::string bandName(const AmateurBand& band);

// The text for a terminal, in 80 columns: a few header lines, then a line
// per opening, grouped by target and band.
std::string openingsText(const OpeningsView& view);

}  // namespace tarvelo
