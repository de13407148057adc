// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/utc_offset.hpp"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"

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

// The zone's name in the zone database from a path to one of its files
// ("/usr/share/zoneinfo/America/Chicago"); nothing for any other text.
std::optional<std::string> zoneNameInPath(std::string_view path) {
    constexpr std::string_view kDatabase = "zoneinfo/";
    const std::size_t at = path.rfind(kDatabase);
    if (at == std::string_view::npos || at + kDatabase.size() == path.size()) return std::nullopt;
    return std::string(path.substr(at + kDatabase.size()));
}

// The name TZ gives ("America/Chicago", ":America/Chicago", a path into the
// zone database, or a rule such as "EST5EDT"), else that of the system's
// /etc/localtime link or Debian's /etc/timezone; nothing where none says.
std::optional<std::string> systemZoneName() {
    if (const char* variable = std::getenv("TZ"); variable && *variable) {
        std::string_view name = variable;
        if (name.front() == ':') name.remove_prefix(1);
        if (!name.empty() && name.front() == '/') return zoneNameInPath(name);
        return name.empty() ? std::nullopt : std::optional<std::string>(name);
    }
    std::array<char, 4096> link{};
    const ssize_t length = ::readlink("/etc/localtime", link.data(), link.size() - 1);
    if (length > 0) return zoneNameInPath(std::string_view(link.data(), static_cast<std::size_t>(length)));
    std::string name;
    if (std::ifstream("/etc/timezone") >> name) return name;
    return std::nullopt;
}

}  // namespace

SystemZone systemZoneOn(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    const std::time_t noon = system_clock::to_time_t(date + hours{12});
    std::tm local{};
    ::tzset();
    ::localtime_r(&noon, &local);
    const auto seconds = static_cast<int>(local.tm_gmtoff);
    // Whole minutes, as the outputs show them; an offset of the zone's
    // earliest years may have seconds.
    const int offset = (seconds + (seconds < 0 ? -30 : 30)) / 60;
    const std::optional<std::string> name = systemZoneName();
    return {offset, name.value_or(local.tm_zone ? local.tm_zone : "UTC")};
}

std::string localTimeName(int offsetMinutes, const std::string& zone) {
    return zone.empty() ? utcOffsetText(offsetMinutes) : zone + ", " + utcOffsetText(offsetMinutes);
}

std::optional<int> readUtcOffset(std::string_view text) {
    if (startsWithIgnoringCase(text, "UTC")) {
        text.remove_prefix(3);
        if (text.empty()) return 0;
    }
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
    // "HH:MM", "H:MM", "HHMM", "HH" or "H".
    const std::size_t colon = text.find(':');
    std::string_view hoursText = text.substr(0, colon);
    std::string_view minutesText = colon == std::string_view::npos ? "00" : text.substr(colon + 1);
    if (colon == std::string_view::npos && text.size() == 4) {
        hoursText = text.substr(0, 2);
        minutesText = text.substr(2);
    }
    const std::optional<int> hours = hoursText.size() <= 2 ? wholeNumber(hoursText) : std::nullopt;
    const std::optional<int> minutes = twoDigits(minutesText);
    if (!hours || !minutes || *minutes >= kMinutesPerHour) return std::nullopt;
    const int offset = sign * (*hours * kMinutesPerHour + *minutes);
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
