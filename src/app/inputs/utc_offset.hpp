// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local time beside UTC: a fixed offset from UTC in minutes, as --tz gives
// it. UTC stays the key of every row; local time is only shown with it.

#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

// "+HH:MM" or "-HH:MM", from -12:00 to +14:00, the offsets in use; nothing
// for any other text.
std::optional<int> readUtcOffset(std::string_view text);

// The offset as "UTC+05:30", "UTC-04:00".
std::string utcOffsetText(int offsetMinutes);

// The local hour, 0 to 23, in which a UTC hour starts: 5 for 05:30.
std::string localHourText(int utcHour, int offsetMinutes);

// The local clock at the start of a UTC hour as "HH:MM".
std::string localTimeText(int utcHour, int offsetMinutes);

// The local hour alone when the offset is whole hours, otherwise "HH:MM", so
// that no local time shown is off by the offset's minutes.
std::string localClockText(int utcHour, int offsetMinutes);

}  // namespace tarvelo
