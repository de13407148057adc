// SPDX-License-Identifier: GPL-3.0-or-later
// The openings as an iCalendar file, written by libical, which folds the
// lines, escapes the text and ends every line with CRLF as RFC 5545 asks.
#include <libical/ical.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "app/formats/openings_formats.hpp"
#include "app/inputs/number_text.hpp"
#include "app/views/view_text.hpp"

namespace tarvelo {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::time_t timeOf(const OpeningsView& view, int hour) {
    const CalendarDate& first = view.dates.front();
    const std::chrono::sys_days day{std::chrono::year{first.year} / std::chrono::month{static_cast<unsigned>(first.month)} /
                                    std::chrono::day{static_cast<unsigned>(first.day)}};
    return std::chrono::system_clock::to_time_t(day + std::chrono::hours{hour});
}

icaltimetype utcTime(std::time_t time) {
    return icaltime_from_timet_with_zone(time, 0, icaltimezone_get_utc_timezone());
}

// FNV-1a, 64 bits: the same text gives the same UID on every machine.
std::uint64_t textHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char letter : text) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string positionKey(float latitude, float longitude) {
    return shortestDecimal(latitude) + "," + shortestDecimal(longitude);
}

// What the request asked, not what the model answered, so that new solar
// values that move an opening's hours update its event.
std::string eventUid(const OpeningsView& view, const BandOpenings& group, const Opening& opening, int ordinal) {
    const Site& target = view.targets[group.target];
    const std::string key = positionKey(view.from.latitude, view.from.longitude) + "|" +
                            positionKey(target.latitude, target.longitude) + "|" + std::to_string(group.band.metres) +
                            "|" + (view.way == PathWay::longPath ? "long" : "short") + "|" +
                            utcTimestamp(view, opening.hours.start - opening.hours.start % kHoursPerDay) + "|" +
                            std::to_string(ordinal);
    char text[40];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(textHash(key)));
    return std::string(text) + "@openings.tarvelo";
}

std::string clock(const OpeningsView& view, int hour) { return utcTimestamp(view, hour).substr(11, 5); }

std::string description(const OpeningsView& view, const BandOpenings& group, const Opening& opening) {
    const PathDay& day = targetDays(view, group.target)[static_cast<std::size_t>(opening.hours.start / kHoursPerDay)];
    std::string good;
    for (const HourRun& run : opening.good)
        good += (good.empty() ? "" : ", ") + runClockText(run);
    return bandName(group.band) + " (" + shortestDecimal(group.band.lowerEdgeMhz) + " MHz) open from " +
           placeName(view.from) + " to " + placeName(view.targets[group.target]) + ".\n" +
           (good.empty() ? std::string("No hour good (at or below the FOT).") : "Good " + good + " UTC.") + "\n" +
           "Peak MUF " + wholeText(opening.peakMuf) + " MHz at " + clock(view, opening.peakHour) + " UTC.\n" +
           "Path " + rangeText(day.rangeBearing) + ".\n" + solarText(day.solar) + ".";
}

std::string summary(const OpeningsView& view, const BandOpenings& group) {
    return bandName(group.band) + " open to " + placeName(view.targets[group.target]) + wayTitle(view.way);
}

icalcomponent* openingEvent(const OpeningsView& view, const BandOpenings& group, const Opening& opening, int ordinal,
                            std::time_t stamp) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(eventUid(view, group, opening, ordinal).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(utcTime(stamp)));
    icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(timeOf(view, opening.hours.start))));
    icalcomponent_add_property(event, icalproperty_new_dtend(utcTime(timeOf(view, opening.hours.end))));
    icalcomponent_add_property(event, icalproperty_new_summary(summary(view, group).c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(description(view, group, opening).c_str()));
    // An opening is a time to listen, not a time taken.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

}  // namespace

std::string openingsCalendar(const OpeningsView& view, std::time_t stamp) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//tarvelo//band openings//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    for (const BandOpenings& group : viewOpenings(view)) {
        int day = -1;
        int ordinal = 0;
        for (const Opening& opening : group.openings) {
            const int startDay = opening.hours.start / kHoursPerDay;
            ordinal = startDay == day ? ordinal + 1 : 0;
            day = startDay;
            icalcomponent_add_component(calendar.get(), openingEvent(view, group, opening, ordinal, stamp));
        }
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (text == nullptr) throw std::runtime_error("the calendar could not be written");
    std::string result(text);
    std::free(text);
    return result;
}

}  // namespace tarvelo
