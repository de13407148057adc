// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/utc_offset.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "support/zone_variable.hpp"

namespace tarvelo {
namespace {

TEST(UtcOffset, ReadsTheFormsPeopleWrite) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"-05:00", -300}, {"-5", -300},   {"-05", -300},    {"+5:30", 330},   {"+0530", 330},
        {"UTC-5", -300},  {"utc+5:45", 345}, {"UTC", 0},    {"+14:00", 840},  {"-12", -720},
        // No sign, out of range, malformed.
        {"5", std::nullopt},      {"+14:30", std::nullopt}, {"-13", std::nullopt},   {"+5:3", std::nullopt},
        {"+5:60", std::nullopt},  {"+530", std::nullopt},   {"+-5", std::nullopt},   {"+5:", std::nullopt},
        {"+", std::nullopt},      {"UTC5", std::nullopt},   {"GMT-5", std::nullopt}, {"+ 5", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) EXPECT_EQ(readUtcOffset(text), minutes) << text;
}

// The zone's offset at 12:00 UTC that day, so summer time counts from the
// day it starts; and the zone's name however TZ writes it.
TEST(UtcOffset, TheSystemZoneOnADay) {
    struct Case {
        const char* tz;
        int year, month, day;
        int offset;
        const char* name;
    };
    const Case cases[] = {
        {"America/Chicago", 2026, 1, 15, -360, "America/Chicago"},
        {"America/Chicago", 2026, 7, 15, -300, "America/Chicago"},
        {"America/Chicago", 2026, 3, 7, -360, "America/Chicago"},  // summer time starts on the 8th
        {"America/Chicago", 2026, 3, 8, -300, "America/Chicago"},
        {":Asia/Kolkata", 2026, 6, 1, 330, "Asia/Kolkata"},
        {"/usr/share/zoneinfo/Europe/London", 2026, 7, 1, 60, "Europe/London"},
        {"EST5EDT", 2026, 12, 1, -300, "EST5EDT"},
    };
    for (const Case& c : cases) {
        const testing::ZoneVariable zone(c.tz);
        const SystemZone found = systemZoneOn(c.year, c.month, c.day);
        EXPECT_EQ(found.offsetMinutes, c.offset) << c.tz << " " << c.month << "-" << c.day;
        EXPECT_EQ(found.name, c.name) << c.tz;
    }
}

}  // namespace
}  // namespace tarvelo
