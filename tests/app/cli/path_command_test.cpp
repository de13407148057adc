// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "console/number_format.hpp"
#include "geometry/range_bearing.hpp"
#include "prediction/day_table.hpp"
#include "support/zone_variable.hpp"

namespace tarvelo {
namespace {

using testing::Outcome;

// "Today" is fixed, so that a test without --date does not depend on the clock.
Outcome run(std::vector<const char*> args) {
    args.insert(args.begin(), "path");
    CommandContext context;
    context.today = [] { return CaseDate{3.0f, 3.0f}; };
    return testing::runCommandLine(std::move(args), context);
}

using testing::lines;
const auto fields = testing::csvFields;

using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

TEST(PathCommand, BadArgumentsAreUsageErrorsThatNameThem) {
    const std::string forms = "not a grid locator, a latitude,longitude with N/S and E/W, a preset 1-15 or home";
    struct Case {
        std::vector<const char*> args;
        std::string message;  // the start of standard error
    };
    const std::vector<Case> cases = {
        {{"XX99", "--ssn", "100"}, "tarvelo: TO \"XX99\": " + forms + "\n"},
        {{"FN3A", "38N,75W", "--ssn", "100"}, "tarvelo: FROM \"FN3A\": " + forms + "\n"},
        {{"FN31py", "--ssn", "100"}, "tarvelo: TO \"FN31py\": " + forms + "\n"},
        {{"95N,10E", "--ssn", "100"}, "tarvelo: TO \"95N,10E\": latitudes go from 0 to 90 N or S\n"},
        {{"181E", "--ssn", "100"}, "tarvelo: TO \"181E\": " + forms + "\n"},
        {{"10N,181E", "--ssn", "100"}, "tarvelo: TO \"10N,181E\": longitudes go from 0 to 180 E or W\n"},
        {{"38,-75", "--ssn", "100"}, "tarvelo: TO \"38,-75\": write the hemispheres as letters"},
        {{"5", "--date", "2-30", "--ssn", "100"}, "tarvelo: --date \"2-30\": the day must be 1 to 29 in month 2\n"},
        {{"5", "--date", "13-1", "--ssn", "100"}, "tarvelo: --date \"13-1\": the month must be 1 to 12\n"},
        {{"5", "--date", "6/21", "--ssn", "100"},
         "tarvelo: --date \"6/21\": not a date; write M-D, YYYY-MM-DD, today, tomorrow or yesterday\n"},
        {{"5"}, "tarvelo: the solar activity is missing: give --ssn N or --sfi F (as in \"tarvelo path 5 --sfi 150\"), "
                "the published tables with --solar FILE, or a default in the configuration file's [solar] "
                "table (ssn, sfi or files; \"tarvelo config init\" writes an example)\n"},
        {{"5", "--ssn", "100", "--sfi", "150"}, "tarvelo: --ssn and --sfi: give one of them, not both\n"},
        {{"5", "--ssn", "100", "--ssn", "90"}, "tarvelo path: --ssn"},
        {{"5", "--ssn", "-5"}, "tarvelo: --ssn \"-5\": the sunspot number must be 0 or more\n"},
        {{"5", "--ssn", "many"}, "tarvelo: --ssn \"many\": not a number"},
        {{"5", "--sfi", "64.9"}, "tarvelo: --sfi \"64.9\": the flux must be 65 or more\n"},
        {{"5", "--sfi", "6e12"}, "tarvelo: --sfi \"6e12\": too large to convert to a sunspot number"},
        {{"5", "--ssn", "100", "--flag", "high"}, "tarvelo: --flag \"high\": not a number"},
        {{"5", "--ssn", "100", "--format", "xml"}, "tarvelo: --format \"xml\": the formats are text, csv and json\n"},
        {{"5", "--ssn", "100", "--format", "geojson"}, "tarvelo: --format \"geojson\": the formats are text, csv and json\n"},
        {{"5", "--ssn", "100", "--bogus"}, "tarvelo path: unknown option --bogus (see 'tarvelo path --help')\n"},
        {{"5", "6", "7", "--ssn", "100"}, "tarvelo: too many locations: \"5\" \"6\" \"7\"; give TO, or FROM TO\n"},
        {{"--ssn", "100"}, "tarvelo: TO is missing: give the path's end, or both ends as FROM TO\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args) shown += std::string(" ") + a;
        SCOPED_TRACE(shown);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
    }
}

// An empty value is a mistake, not the option left out: -o "$FILE" with FILE
// unset must not write to standard output, --date "" must not mean today.
TEST(PathCommand, EmptyValueOfAnyOptionIsAUsageError) {
    for (const char* option : {"--date", "--sfi", "--flag", "--format", "-o", "--tz", "--plot", "--size"}) {
        SCOPED_TRACE(option);
        const Outcome o = run({"5", "--ssn", "50", option, ""});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("\"\": an empty value; give "), std::string::npos) << o.err;
    }
}

// Labels: the path of a menu entry keeps that entry's, any other path gets
// the point-to-point entry's. The date defaults to today, February 29 is a
// date, and a year is read past.
// The report keeps the menu case's words, "Transmitter" and "Receiver" for
// any path but the home station's to a preset; the other outputs call each
// end by its name, or as the user wrote it.
TEST(PathCommand, TextHeaderFollowsTheCaseAndTheOtherOutputsNameTheEnds) {
    struct Case {
        std::vector<const char*> args;
        std::string dateLine;
        std::string labelLine;
        std::string from;
        std::string to;
    };
    const std::string minneapolis = "Minneapolis";
    const std::string tokyo = "Japan (Tokyo)";
    const std::vector<Case> cases = {
        {{"5", "--ssn", "50"}, "Date: Mar 3", "From Minneapolis                          To Japan (Tokyo)",
         minneapolis, tokyo},
        {{"home", "5", "--ssn", "50", "--date", "2-29"}, "Date: Feb 29",
         "From Minneapolis                          To Japan (Tokyo)", minneapolis, tokyo},
        {{"38N,75W", "--ssn", "50", "--date", "2026-12-31"}, "Date: Dec 31",
         "From Transmitter                          To Receiver", minneapolis, "38N,75W"},
        {{"FN31pr", "5", "--ssn", "50"}, "Date: Mar 3", "From Transmitter                          To Receiver",
         "FN31pr", tokyo},
        {{"5", "home", "--ssn", "50"}, "Date: Mar 3", "From Transmitter                          To Receiver", tokyo,
         minneapolis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelLine);
        const Outcome o = run(c.args);
        ASSERT_EQ(o.status, 0) << o.err;
        const std::vector<std::string> text = lines(o.out);
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text[0], c.dateLine);
        EXPECT_EQ(text[2], c.labelLine);
        std::vector<const char*> asJson = c.args;
        asJson.insert(asJson.end(), {"--format", "json"});
        const nlohmann::json json = nlohmann::json::parse(run(asJson).out);
        EXPECT_EQ(json["from"]["label"], c.from);
        EXPECT_EQ(json["to"]["label"], c.to);
        std::vector<const char*> both = c.args;
        both.push_back("--both");
        const std::vector<std::string> bothText = lines(run(both).out);
        ASSERT_GE(bothText.size(), 3u);
        EXPECT_EQ(bothText[1].rfind("From: " + c.from + ", ", 0), 0u) << bothText[1];
        EXPECT_EQ(bothText[2].rfind("To:   " + c.to + ", ", 0), 0u) << bothText[2];
    }
    // A preset as the start of a path is where it is, whatever its label.
    const std::vector<std::string> reversed = lines(run({"5", "home", "--ssn", "50"}).out);
    EXPECT_EQ(reversed[3], "Latitude: 36   Longitude:-140             Latitude: 45.08    Longitude: 93.42");
    // A six-character locator's centre, to a thousandth of a degree, fits its zones.
    const std::vector<std::string> located = lines(run({"JO01", "FN30as", "--ssn", "100"}).out);
    EXPECT_EQ(located[3], "Latitude: 51.5   Longitude:-1             Latitude: 40.771    Longitude: 73.958");
}

// Local time at the start of each UTC hour: the hour alone for an offset of
// whole hours, hours and minutes for any other, never a time off by them.
TEST(PathCommand, LocalLineKeepsTheOffsetsMinutes) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"-04:00", "Local time (UTC-04:00) at UTC 0 to 23: 20 21 22 23 0 1 2 3"},
        {"+05:30", "Local time (UTC+05:30) at UTC 0 to 23: 05:30 06:30 07:30 08:30 09:30 10:30 11:30"},
        {"-09:30", "Local time (UTC-09:30) at UTC 0 to 23: 14:30 15:30 16:30 17:30 18:30 19:30 20:30"},
        // The forms people write offsets in.
        {"-5", "Local time (UTC-05:00) at UTC 0 to 23: 19 20"},
        {"-05", "Local time (UTC-05:00) at UTC 0 to 23: 19 20"},
        {"UTC-5", "Local time (UTC-05:00) at UTC 0 to 23: 19 20"},
        {"+5:30", "Local time (UTC+05:30) at UTC 0 to 23: 05:30 06:30"},
    };
    for (const auto& [offset, start] : cases) {
        SCOPED_TRACE(offset);
        const Outcome o = run({"FN31pr", "JO01", "--ssn", "50", "--tz", offset});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(lines(o.out).back().rfind(start, 0), 0u) << lines(o.out).back();
    }
}

// --tz local is the system's zone with the offset it has on the date.
TEST(PathCommand, LocalTimeOfTheSystemZoneOnTheDate) {
    const testing::ZoneVariable zone("America/Chicago");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"2026-01-10", "Local time (America/Chicago, UTC-06:00) at UTC 0 to 23: 18 19 20"},
        {"2026-07-10", "Local time (America/Chicago, UTC-05:00) at UTC 0 to 23: 19 20 21"},
    };
    for (const auto& [date, start] : cases) {
        const Outcome o = run({"FN31pr", "JO01", "--ssn", "50", "--tz", "local", "--date", date});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(lines(o.out).back().rfind(start, 0), 0u) << lines(o.out).back();
    }
    const Outcome bands = testing::runCommandLine({"bands", "FN31pr", "JO01", "--ssn", "50", "--tz", "local", "--date", "7-10"});
    EXPECT_NE(bands.out.find("\nLocal is America/Chicago, UTC-05:00.\n"), std::string::npos) << bands.out;
    const Outcome csv = run({"FN31pr", "JO01", "--ssn", "50", "--tz", "local", "--date", "1-10", "--format", "csv"});
    EXPECT_EQ(fields(lines(csv.out)[1]).back(), "18:00");
}

// The dialogue says "A Flux of 150 Equates to a Sunspot Number of 104.96".
TEST(PathCommand, FluxIsConvertedAsInTheDialogue) {
    const Outcome o = run({"5", "--sfi", "150", "--format", "json"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const FloatJson json = FloatJson::parse(o.out);
    EXPECT_EQ(json["solar"]["sfi"].get<float>(), 150.0f);
    EXPECT_EQ(json["solar"]["ssn"].get<float>(), 104.96f);

    EXPECT_EQ(lines(run({"5", "--sfi", "245"}).out)[5], "Sunspot Number = 200");
    const Outcome high = run({"5", "--sfi", "246"});
    EXPECT_EQ(high.status, 0);
    EXPECT_EQ(high.err, "tarvelo: warning: results may be inaccurate for a flux greater than 245\n");

    EXPECT_TRUE(FloatJson::parse(run({"5", "--ssn", "50", "--format", "json"}).out)["solar"]["sfi"].is_null());
}

// The machine formats carry the report's own numbers: each CSV MUF shows as
// the text row's MUF field, JSON reads back to the CSV's floats, and the
// flags match the report's markers.
TEST(PathCommand, CsvAndJsonGiveTheReportsNumbers) {
    const std::vector<const char*> path = {"45.08N,93.42W", "35.68N,139.69E", "--date", "6-21", "--ssn", "100",
                                           "--flag", "14"};
    const std::vector<std::string> text = lines(run(path).out);
    std::vector<const char*> csvArgs = path;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    const std::vector<std::string> csv = lines(run(csvArgs).out);
    std::vector<const char*> jsonArgs = path;
    jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
    const FloatJson json = FloatJson::parse(run(jsonArgs).out);

    ASSERT_EQ(csv.size(), 25u);
    EXPECT_EQ(csv[0],
              "utc_hour,muf_mhz,from_lat,from_lon,to_lat,to_lon,month,day,ssn,sfi,range_mi,range_km,bearing_deg,"
              "flagged");
    ASSERT_EQ(json["hours"].size(), 24u);
    const std::vector<std::string> first = fields(csv[1]);
    EXPECT_EQ(std::vector<std::string>(first.begin() + 2, first.begin() + 10),
              (std::vector<std::string>{"45.08", "-93.42", "35.68", "139.69", "6", "21", "100", ""}));
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        const std::vector<std::string> row = fields(csv[static_cast<std::size_t>(hour) + 1]);
        ASSERT_EQ(row.size(), 14u);
        EXPECT_EQ(row[0], std::to_string(hour));
        const float muf = std::stof(row[1]);
        const std::string& textRow = text[static_cast<std::size_t>(hour) + 11];
        EXPECT_EQ(textRow.substr(0, 8), "    " + formatFixedField(muf, 2, 1)) << textRow;
        EXPECT_EQ(row[13], textRow.back() == '*' ? "1" : "0");
        const FloatJson& entry = json["hours"][static_cast<std::size_t>(hour)];
        EXPECT_EQ(entry["utc"].get<int>(), hour);
        EXPECT_EQ(entry["muf_mhz"].get<float>(), muf);
        EXPECT_EQ(entry["flagged"].get<bool>(), row[13] == "1");
    }
    EXPECT_EQ(json["from"]["label"], "45.08N,93.42W");
    EXPECT_EQ(json["to"]["lon"].get<float>(), 139.69f);
    EXPECT_EQ(json["date"]["month"].get<int>(), 6);
    EXPECT_EQ(json["range"]["miles"].get<float>(), std::stof(first[10]));
    EXPECT_EQ(json["range"]["km"].get<float>(), std::stof(first[11]));
    EXPECT_EQ(json["bearing_deg"].get<float>(), std::stof(first[12]));
    EXPECT_EQ(text[7], "Range =  5942 Statute Miles    Bearing =  319 Degrees");
    EXPECT_EQ(std::floor(std::stof(first[10]) + 0.5f), 5942.0f);
    EXPECT_EQ(json["long_path"]["miles"].get<float>(), 24854.76f - std::stof(first[10]));
    EXPECT_EQ(json["long_path"]["bearing_deg"].get<float>(), std::stof(first[12]) - 180.0f);
}

TEST(PathCommand, WithoutFlagThereIsNoFlagColumn) {
    const std::vector<std::string> csv = lines(run({"5", "--ssn", "50", "--format", "csv"}).out);
    EXPECT_EQ(fields(csv[0]).size(), 13u);
    EXPECT_EQ(fields(csv[1]).size(), 13u);
    const FloatJson json = FloatJson::parse(run({"5", "--ssn", "50", "--format", "json"}).out);
    EXPECT_FALSE(json["hours"][0].contains("flagged"));
}

// An hour whose MUF is the flag frequency itself reaches it: flagged in
// the report's text, CSV and JSON, and shown, not ".", in a view's text.
TEST(PathCommand, AMufEqualToTheFlagFrequencyIsFlagged) {
    const std::vector<const char*> path = {"5", "--date", "6-21", "--ssn", "100"};
    std::vector<const char*> csvArgs = path;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    const std::vector<std::string> plain = lines(run(csvArgs).out);
    const std::size_t hour = 12;
    const std::string muf = fields(plain[hour + 1])[1];
    // The shortest decimal reads back to the very float.
    const std::vector<const char*> flagged = {"5", "--date", "6-21", "--ssn", "100", "--flag", muf.c_str()};

    const std::vector<std::string> text = lines(run(flagged).out);
    EXPECT_EQ(text[hour + 11].back(), '*') << text[hour + 11];
    std::vector<const char*> args = flagged;
    args.insert(args.end(), {"--format", "csv"});
    const std::vector<std::string> csv = lines(run(args).out);
    EXPECT_EQ(fields(csv[hour + 1])[1], muf);
    EXPECT_EQ(fields(csv[hour + 1]).back(), "1");
    args = flagged;
    args.insert(args.end(), {"--format", "json"});
    const FloatJson json = FloatJson::parse(run(args).out);
    EXPECT_TRUE(json["hours"][hour]["flagged"].get<bool>());

    const std::vector<std::string> month = lines(
        testing::runCommandLineOf({"month", "5", "--month", "6", "--ssn", "100", "--flag", muf})
            .out);
    const auto june21 = std::find_if(month.begin(), month.end(), [](const std::string& line) {
        return line.rfind("Jun 21", 0) == 0;
    });
    ASSERT_NE(june21, month.end());
    std::istringstream cells(june21->substr(6));
    std::vector<std::string> hours{std::istream_iterator<std::string>(cells), std::istream_iterator<std::string>()};
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_NE(hours[hour], ".") << *june21;
}

// Minneapolis to Tokyo on the solstice, the other way round.
const std::vector<const char*> kLongPathCase = {"45.08N,93.42W", "35.68N,139.69E", "--date", "6-21", "--ssn", "100"};

std::vector<const char*> withArguments(std::vector<const char*> args, std::initializer_list<const char*> more) {
    args.insert(args.end(), more);
    return args;
}

DayTable modelsLongPath() {
    return computeLongPathDayTable(modelInputs({45.08f, 93.42f}, {35.68f, -139.69f}, 6.0f, 21.0f, 100.0f)).value();
}

TEST(PathCommand, LongPathGivesTheModelsLongPathBitForBit) {
    const DayTable model = modelsLongPath();
    const RangeBearing longWay = longPath(computeRangeBearing(45.08f, 93.42f, 35.68f, -139.69f));
    const std::vector<std::string> csv = lines(run(withArguments(kLongPathCase, {"--long-path", "--format", "csv"})).out);
    const FloatJson json = FloatJson::parse(run(withArguments(kLongPathCase, {"--long-path", "--format", "json"})).out);
    // Without --long-path the JSON still gives the long path's hours.
    const FloatJson shortJson = FloatJson::parse(run(withArguments(kLongPathCase, {"--format", "json"})).out);
    const std::vector<std::string> text = lines(run(withArguments(kLongPathCase, {"--long-path"})).out);

    ASSERT_EQ(csv.size(), 25u);
    EXPECT_EQ(fields(csv[0]).back(), "path");
    EXPECT_EQ(json["path"], "long");
    EXPECT_EQ(shortJson["path"], "short");
    EXPECT_EQ(json["range"]["miles"].get<float>(), longWay.rangeMiles);
    EXPECT_EQ(json["bearing_deg"].get<float>(), longWay.bearingDegrees);
    EXPECT_EQ(shortJson["long_path"]["km"].get<float>(), json["range"]["km"].get<float>());
    EXPECT_EQ(text[7], "Range =  " + std::to_string(static_cast<int>(std::floor(longWay.rangeMiles + 0.5f))) +
                           " Statute Miles    Bearing =  139 Degrees");
    EXPECT_EQ(text[8], "Long path: the other way round the great circle");
    for (std::size_t hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        const std::vector<std::string> row = fields(csv[hour + 1]);
        EXPECT_EQ(std::stof(row[1]), model[hour]);
        EXPECT_EQ(std::stof(row[10]), longWay.rangeMiles);
        EXPECT_EQ(row.back(), "long");
        EXPECT_EQ(json["hours"][hour]["muf_mhz"].get<float>(), model[hour]);
        EXPECT_EQ(shortJson["long_path"]["hours"][hour]["muf_mhz"].get<float>(), model[hour]);
        EXPECT_EQ(text[hour + 12].substr(0, 8), "    " + formatFixedField(model[hour], 2, 1)) << text[hour + 12];
    }
}

TEST(PathCommand, BothGivesTheTwoPathsMufsSideBySide) {
    const DayTable model = modelsLongPath();
    const FloatJson json = FloatJson::parse(run(withArguments(kLongPathCase, {"--format", "json"})).out);
    const std::vector<std::string> text = lines(run(withArguments(kLongPathCase, {"--both"})).out);
    ASSERT_EQ(text.size(), 33u);
    EXPECT_EQ(text[0], "MUF by UTC hour, short path and long path");
    EXPECT_EQ(text[4], "Long path: range 18913 mi (30438 km), bearing 139 degrees");
    EXPECT_EQ(text[6], "UTC  Short   Long");
    for (std::size_t hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE(hour);
        const std::string shortMuf = formatFixedField(json["hours"][hour]["muf_mhz"].get<float>(), 3, 1);
        const std::string longMuf = formatFixedField(model[hour], 3, 1);
        EXPECT_EQ(text[hour + 7], (hour < 10 ? "  " : " ") + std::to_string(hour) + "  " + shortMuf + "  " + longMuf);
    }
}

// Ends that give the great circle no direction have no long path: each
// command refuses them with the reason, and writes nothing.
TEST(LongPathCommands, EndsWithoutALongPathAreRefused) {
    const std::string same = "are the same point (within about 4 miles), so no great circle leads away\n";
    const std::string antipodes = "lie at each other's antipode (within about 4 miles), so every great circle joins them\n";
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"path", "10N,20E", "10N,20E", "--long-path"}, "tarvelo: no long path: the path's ends " + same},
        {{"path", "10N,20E", "10.01N,20E", "--both"}, "tarvelo: no long path: the path's ends " + same},
        {{"path", "10N,20E", "10S,160W", "--long-path"}, "tarvelo: no long path: the path's ends " + antipodes},
        {{"bands", "10N,20E", "10S,160W", "--both"}, "tarvelo: no long path: the path's ends " + antipodes},
        {{"month", "home", "home", "--month", "6", "--long-path"}, "tarvelo: no long path: the path's ends " + same},
        {{"year", "45.08N,93.42W", "45.08S,86.58E", "--long-path"}, "tarvelo: no long path: the path's ends " + antipodes},
        {{"sheet", "5", "--long-path"}, "tarvelo: no long path: the ends of the path to Japan (Tokyo) " + same},
        {{"path", "5", "--long-path", "--both"}, "tarvelo: --long-path and --both: give one of them, not both\n"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = c.args;
        args.insert(args.end(), {"--ssn", "100"});
        std::string shown;
        for (const char* a : args) shown += std::string(" ") + a;
        SCOPED_TRACE(shown);
        const Outcome o = testing::runCommandLine(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.message);
    }
}

}  // namespace
}  // namespace tarvelo
