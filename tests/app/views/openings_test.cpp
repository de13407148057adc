// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/openings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prediction/civil_date.hpp"

namespace tarvelo {
namespace {

const AmateurBand kTen{10, 28.0f};

// A day of the 10 m band drawn hour by hour: '.' closed, '+' open, '#'
// good, '*' good at the day's highest MUF.
PathDay drawnDay(const std::string& hours) {
    PathDay day{};
    for (std::size_t hour = 0; hour < hours.size(); ++hour) {
        const char mark = hours[hour];
        day.mufs[hour] = mark == '.' ? 20.0f : mark == '+' ? 30.0f : mark == '#' ? 40.0f : 45.0f;
    }
    return day;
}

struct Expected {
    int start;
    int end;
    std::vector<std::pair<int, int>> good;
    int peak;
};

struct Case {
    const char* what;
    std::vector<std::string> days;
    std::vector<Expected> openings;
};

TEST(BandOpenings, RunsOfOpenHoursAcrossDays) {
    const std::string closed(24, '.');
    const Case cases[] = {
        {"no opening", {closed, closed}, {}},
        {"one run inside a day",
         {"......++##*#++..........", closed},
         {{6, 14, {{8, 12}}, 10}}},
        {"a run crosses midnight into the next day",
         {"....................++##", "*+......................"},
         {{20, 26, {{22, 25}}, 24}}},
        {"a day open in every hour is one opening of its own, which ends the runs at its midnights",
         {"......................++", "++++++++++++++++++++++++", "+#......................"},
         {{22, 24, {}, 22}, {24, 48, {}, 24}, {48, 50, {{49, 50}}, 49}}},
        {"good hours in two runs, the peak at the first hour of the highest MUF",
         {"...+##++#*+*+...........", closed},
         {{3, 13, {{4, 6}, {8, 10}, {11, 12}}, 9}}},
        {"a run still open at the span's end ends there", {closed, "......................+#"}, {{46, 48, {{47, 48}}, 47}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PathDay> days;
        for (const std::string& hours : c.days) days.push_back(drawnDay(hours));
        const std::vector<Opening> openings = bandOpenings(days, kTen);
        ASSERT_EQ(openings.size(), c.openings.size());
        for (std::size_t index = 0; index < openings.size(); ++index) {
            const Opening& opening = openings[index];
            const Expected& expected = c.openings[index];
            EXPECT_EQ(opening.hours.start, expected.start);
            EXPECT_EQ(opening.hours.end, expected.end);
            std::vector<std::pair<int, int>> good;
            int goodHours = 0;
            for (const HourRun& run : opening.good) {
                good.emplace_back(run.start, run.end);
                goodHours += run.end - run.start;
            }
            EXPECT_EQ(good, expected.good);
            EXPECT_EQ(opening.goodHours, goodHours);
            EXPECT_EQ(opening.peakHour, expected.peak);
        }
    }
}

TEST(BandOpenings, CalendarDaysFollowTheYears) {
    EXPECT_EQ(addDays({2027, 12, 31}, 1), (CalendarDate{2028, 1, 1}));
    EXPECT_EQ(addDays({2028, 2, 28}, 1), (CalendarDate{2028, 2, 29}));
    EXPECT_EQ(addDays({2027, 2, 28}, 1), (CalendarDate{2027, 3, 1}));
    EXPECT_EQ(lengthOfMonth(2028, 2), 29);
    EXPECT_EQ(lengthOfMonth(2027, 2), 28);
    EXPECT_EQ(runClockText({22, 48}), "22:00-24:00");
    EXPECT_EQ(runClockText({22, 27}), "22:00-03:00");
}

}  // namespace
}  // namespace tarvelo
