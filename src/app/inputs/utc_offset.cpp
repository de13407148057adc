// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/utc_offset.hpp"

#include <cstdlib>

#include "app/inputs/number_text.hpp"

namespace tarvelo {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;
constexpr int kMostWestward = -12 * kMinutesPerHour;
constexpr int kMostEastward = 14 * kMinutesPerHour;

std::optional<int> twoDigits(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    return wholeNumber(text);
}

std::string twoDigitText(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The local clock at the start of a UTC hour, 0 to 1439 minutes after midnight.
int localMinuteOfDay(int utcHour, int offsetMinutes) {
    return ((utcHour * kMinutesPerHour + offsetMinutes) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

}  // namespace

std::optional<int> readUtcOffset(std::string_view text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    const std::optional<int> hours = twoDigits(text.substr(1, 2));
    const std::optional<int> minutes = twoDigits(text.substr(4, 2));
    if (!hours || !minutes || *minutes >= kMinutesPerHour) return std::nullopt;
    const int offset = (text[0] == '-' ? -1 : 1) * (*hours * kMinutesPerHour + *minutes);
    if (offset < kMostWestward || offset > kMostEastward) return std::nullopt;
    return offset;
}

std::string utcOffsetText(int offsetMinutes) {
    const int size = std::abs(offsetMinutes);
    return std::string("UTC") + (offsetMinutes < 0 ? "-" : "+") + twoDigitText(size / kMinutesPerHour) + ":" +
           twoDigitText(size % kMinutesPerHour);
}

std::string localHourText(int utcHour, int offsetMinutes) {
    return std::to_string(localMinuteOfDay(utcHour, offsetMinutes) / kMinutesPerHour);
}

std::string localTimeText(int utcHour, int offsetMinutes) {
    const int minute = localMinuteOfDay(utcHour, offsetMinutes);
    return twoDigitText(minute / kMinutesPerHour) + ":" + twoDigitText(minute % kMinutesPerHour);
}

std::string localClockText(int utcHour, int offsetMinutes) {
    if (offsetMinutes % kMinutesPerHour != 0) return localTimeText(utcHour, offsetMinutes);
    return localHourText(utcHour, offsetMinutes);
}

}  // namespace tarvelo
