// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "app/views/view_text.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

using testing::csvRows;
using testing::lines;
using testing::Outcome;

// The JSON test hands this file to --solar, where the other tests give one --ssn for every month.
const std::string kPredicted = std::string(TARVELO_APP_DATA_DIR) + "/predicted-solar-cycle.json";

// Today is 2027-06-21, so that a month without a year before June falls in 2028.
Outcome run(const std::vector<std::string>& args) {
    // The month and day come from today, and the year and hour from clock. The two describe one
    // moment, so a change to one usually needs a change to the other.
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.clock = [] { return UtcClock{2027, 12}; };
    return testing::runCommandLineOf(args, context);
}

// Minneapolis to Melbourne in October: 10 m opens in the evening and stays
// open past midnight; 40 m is open all day; Tokyo has no 10 m opening.
TEST(OpeningsCommand, TextGroupsOpeningsByTargetAndBand) {
    // FROM comes first, then the targets: preset 6 is Melbourne and preset 5 is Tokyo. The output
    // keeps the order given here, not the order of the preset numbers, which the comparisons at
    // the end rely on.
    const Outcome result =
        run({"openings", "home", "6", "5", "--band", "10,40", "--ssn", "100", "--date", "2027-10-05", "--days", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> text = lines(result.out);
    EXPECT_EQ(text[0], "Band openings by UTC hour");
    EXPECT_EQ(text[1], "From: Minneapolis, 45.08N 93.42W");
    EXPECT_EQ(text[2], "Oct 5 to Oct 6 2027 (2 days), SSN 100");
    for (const std::string& line : text) EXPECT_LE(displayWidth(line), 80u) << line;
    const std::string all = result.out;
    // An opening past midnight is one line under the date it starts on: 21:00 on Oct 5 to 04:00 on
    // Oct 6. It takes --days 2 for the run to go on past the first day's end.
    EXPECT_NE(all.find("Australia (Melbourne)   10 m   Oct 5  21:00-04:00 UTC"), std::string::npos) << all;
    EXPECT_NE(all.find("Australia (Melbourne)   40 m   Oct 5  00:00-24:00 UTC"), std::string::npos) << all;
    EXPECT_NE(all.find("Japan (Tokyo)           10 m   no opening"), std::string::npos) << all;
    // Melbourne's lines come before Tokyo's, 10 m before 40 m.
    EXPECT_LT(all.find("Melbourne)   40 m"), all.find("Tokyo)")) << all;
    // The searches above have already found these texts. That matters because a missing text gives
    // npos, the largest value, and on the right-hand side it would let the comparison pass.
    EXPECT_LT(all.find("Melbourne)   10 m"), all.find("Melbourne)   40 m")) << all;
}

// With -05:00 each UTC time moves back five hours, and the date has to move with it when midnight
// is crossed. FROM is left out, so the path starts at the home station.
TEST(OpeningsCommand, LocalTimesUnderTheUtcTimes) {
    const Outcome result =
        run({"openings", "6", "--band", "10", "--ssn", "100", "--date", "2027-10-05", "--days", "2", "--tz", "-05:00"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The run starting at 00 UTC began the evening before, local time.
    EXPECT_NE(result.out.find("Oct 5  00:00-04:00 UTC"), std::string::npos) << result.out;
    // 00:00 less five hours is 19:00 of the day before, so the UTC line says Oct 5 and the local
    // line Oct 4.
    EXPECT_NE(result.out.find("Oct 4  19:00-23:00 UTC-05:00"), std::string::npos) << result.out;
    // The evening opening, 21:00 to 04:00 UTC, crosses midnight in UTC but not in local time:
    // 16:00 to 23:00, all on Oct 5.
    EXPECT_NE(result.out.find("Oct 5  16:00-23:00 UTC-05:00"), std::string::npos) << result.out;
}

// Over one day a run ends at the day's end, so the openings are exactly the
// open hours of `bands` for that day, and their peaks its highest MUFs.
TEST(OpeningsCommand, CsvAgreesWithTheBandsView) {
    // Both commands get the same path, band, date and sunspot number, so any difference lies in
    // how the hours are grouped. The option is --band here and --bands for the other command.
    const Outcome openings = run({"openings", "6", "--band", "10", "--ssn", "100", "--date", "2027-10-05", "--days",
                                  "1", "--format", "csv"});
    const Outcome bands =
        run({"bands", "6", "--bands", "10", "--ssn", "100", "--date", "2027-10-05", "--format", "csv"});
    ASSERT_EQ(openings.status, 0) << openings.err;
    ASSERT_EQ(bands.status, 0) << bands.err;
    const auto rows = csvRows(openings.out);
    // The loop below reads columns by number, so the header is checked first; a moved column stops
    // the test here instead of comparing the wrong values.
    ASSERT_EQ(rows[0], (std::vector<std::string>{"target", "band", "date", "start_utc", "end_utc", "hours",
                                                 "good_hours", "peak_utc", "peak_muf_mhz", "from_lat", "from_lon",
                                                 "to_lat", "to_lon"}));
    // With no opening at all the loop would check nothing, and two empty sets would count as
    // agreement.
    ASSERT_GT(rows.size(), 1u);
    std::set<int> openHours;
    int goodHours = 0;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const auto& fields = rows[row];
        EXPECT_EQ(fields[1], "10m");
        EXPECT_EQ(fields[2], "2027-10-05");
        // The start is a ten-character date, one separator and then the time, so characters 11 and
        // 12 are the hour.
        const int start = std::stoi(fields[3].substr(11, 2));
        const int hours = std::stoi(fields[5]);
        // The end is exclusive: a start of 21 with 3 hours adds 21, 22 and 23. Over one day the
        // sum stays within 24, so no hour has to wrap.
        for (int hour = start; hour < start + hours; ++hour) openHours.insert(hour);
        goodHours += std::stoi(fields[6]);
        EXPECT_EQ(fields[9], "45.08");
        EXPECT_EQ(fields[10], "-93.42");
    }
    const auto bandRows = csvRows(bands.out);
    std::set<int> bandsOpen;
    int bandsGood = 0;
    for (std::size_t row = 1; row < bandRows.size(); ++row) {
        const auto& fields = bandRows[row];
        // The last two columns hold "1" for an open hour and for a good one. They are counted from
        // the end of the row, so columns added before them do no harm.
        if (fields[fields.size() - 2] == "1") bandsOpen.insert(std::stoi(fields[0]));
        bandsGood += fields.back() == "1" ? 1 : 0;
    }
    EXPECT_EQ(openHours, bandsOpen);
    EXPECT_EQ(goodHours, bandsGood);
}

// The request's dates, solar activity and ends; each month its own value.
TEST(OpeningsCommand, JsonGivesTheRequestWithTheOpenings) {
    const Outcome result = run({"openings", "6", "--band", "all", "--solar", kPredicted, "--date", "2027-01-30",
                                "--days", "4", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["dates"], (nlohmann::json{{"first", "2027-01-30"}, {"last", "2027-02-02"}, {"days", 4}}));
    // Four days from January 30 are January 30 and 31 and February 1 and 2, so the request touches
    // two months and needs two solar entries.
    ASSERT_EQ(json["solar"].size(), 2u);
    EXPECT_EQ(json["solar"][0]["month"], "2027-01");
    EXPECT_EQ(json["solar"][0]["last"], "2027-01-31");
    EXPECT_EQ(json["solar"][1]["first"], "2027-02-01");
    EXPECT_EQ(json["bands_m"].size(), 11u);
    EXPECT_EQ(json["targets"][0]["target"], "Australia (Melbourne)");
    EXPECT_EQ(json["from"]["label"], "Minneapolis");
    const Outcome csv = run({"openings", "6", "--band", "all", "--solar", kPredicted, "--date", "2027-01-30",
                             "--days", "4", "--format", "csv"});
    // The CSV has one header row more than the JSON has openings.
    EXPECT_EQ(json["openings"].size() + 1, csvRows(csv.out).size());
}

// A month without a year is the next such month from today, as the solar
// tables take it: February 2028, a leap year's.
TEST(OpeningsCommand, MonthAndAllTargets) {
    const Outcome result = run({"openings", "all", "--band", "20", "--ssn", "50", "--month", "2", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["dates"], (nlohmann::json{{"first", "2028-02-01"}, {"last", "2028-02-29"}, {"days", 29}}));
    // The word all stands for the fifteen presets.
    EXPECT_EQ(json["targets"].size(), 15u);
}

TEST(OpeningsCommand, Refusals) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The base has a target and a sunspot number but no band, so that the case with no further
    // arguments can show that --band is required.
    const std::vector<std::string> base{"openings", "6", "--ssn", "100"};
    // February 29 is refused because the date names 2027, which is no leap year. In the last case
    // the trailing 6 joins the 6 of the base, so the path runs from Melbourne to Melbourne.
    const Case cases[] = {
        {{"--band", "10", "--days", "0"}, "--days \"0\": the number of days must be 1 to 366"},
        {{"--band", "10", "--days", "367"}, "--days \"367\": the number of days must be 1 to 366"},
        {{"--band", "10", "--month", "13"}, "--month \"13\": the month must be 1 to 12"},
        {{"--band", "10", "--month", "3", "--date", "3-1"}, "--date and --month: give the month, or the first date"},
        {{"--band", "10", "--date", "2027-02-29"}, "--date \"2027-02-29\": 2027 has no February 29"},
        {{"--band", "10", "--format", "pdf"}, "the formats are text, csv, json and ics"},
        {{"--band", "11"}, "--band \"11\": \"11\" is no band"},
        {{}, "--band is required"},
        {{"--band", "10", "--long-path", "6"}, "no long path: the ends of the path to Australia (Melbourne) are the same"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.message);
        const Outcome result = run(args);
        EXPECT_EQ(result.status, kExitUsage);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The base already names a target, so this command line is written out in full.
    const Outcome noTarget = run({"openings", "--band", "10", "--ssn", "100"});
    EXPECT_EQ(noTarget.status, kExitUsage);
    EXPECT_NE(noTarget.err.find("TARGET is missing"), std::string::npos) << noTarget.err;
}

}  // namespace
}  // namespace tarvelo
