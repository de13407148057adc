// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local time beside UTC: a fixed offset from UTC in minutes, as --tz gives
// it. UTC stays the key of every row; local time is only shown with it.

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// An offset from UTC as people write it, from -12:00 to +14:00, the
// offsets in use: a sign and the hours, one or two digits, with or without
// ":MM" ("-5", "-05", "+5:30", "-05:00", "+0530"), and any of these after
// "UTC" ("UTC-5"); "UTC" alone is +00:00. Nothing for any other text.
std::optional<int> readUtcOffset(std::string_view text);

// The offset as "UTC+05:30", "UTC-04:00".
std::string utcOffsetText(int offsetMinutes);

// The system's time zone on one day: the offset it has at 12:00 UTC, and its
// name ("America/Chicago") from TZ or else /etc/localtime, or its
// abbreviation where no name is found.
struct SystemZone {
    int offsetMinutes;
    std::string name;
};
SystemZone systemZoneOn(int year, int month, int day);

// Local time's offset as the outputs name it: "UTC-05:00", or with the
// system zone's name, "America/Chicago, UTC-06:00".
std::string localTimeName(int offsetMinutes, const std::string& zone);

// The local hour, 0 to 23, in which a UTC hour starts: 5 for 05:30.
std::string localHourText(int utcHour, int offsetMinutes);

// The local clock at the start of a UTC hour as "HH:MM".
std::string localTimeText(int utcHour, int offsetMinutes);

// The local hour alone when the offset is whole hours, otherwise "HH:MM", so
// that no local time shown is off by the offset's minutes.
std::string localClockText(int utcHour, int offsetMinutes);

}  // namespace tarvelo
