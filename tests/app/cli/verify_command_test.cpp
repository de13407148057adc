// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

// Checks the verify command, which sets measured MUF soundings of ionosonde stations against
// predictions for the same station and hour. run() puts the command's name in front of the
// arguments and hands back status, output and error text. The tests cover the medians per hour,
// the predicted value, the sources of a station's position, the output formats and the refusals.
// Counts and medians are tied to the sounding files in the data folder, so a row added there
// changes them.
const std::string kData = TARVELO_APP_DATA_DIR;
const std::string kSoundings = kData + "/soundings/two-stations.csv";
const std::string kFeed = kData + "/soundings/feed.json";
const std::string kFeedAsCsv = kData + "/soundings/feed-as.csv";
const std::string kPredicted = kData + "/predicted-solar-cycle.json";
const std::string kAlpena = "AL945=45.07N,83.56W";
// The same position as the feed's. The built-in table has 42.62, -71.49, so a run without the feed
// needs this option to match one with it.
const std::string kMillstone = "MHJ45=42.6N,71.5W";

// Takes owned strings by value, so the command's name can be inserted and callers may build
// arguments on the fly.
Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), "verify");
    return testing::runCommandLineOf(args);
}

TEST(VerifyCommand, MediansOfTheHoursKeepConfidentSoundingsAndCountEachTimeOnce) {
    // The feed repeats two of the file's soundings and adds none.
    const Outcome outcome =
        run({kSoundings, kFeed, "--ssn", "100", "--station", kAlpena, "--station", kMillstone, "--format", "csv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto rows = testing::csvRows(outcome.out);
    // One header and four station-hours. With an even number of soundings the median is the mean
    // of the middle two: for hour 0 that is (22 + 23.93) / 2 = 22.965.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][0] + "," + rows[0][8], "station,error_mhz");
    // Hour 0: 21, 22, 23.93 and 25 (cs -1, 90, 70, 100), not 9 (cs 40).
    EXPECT_EQ(std::vector<std::string>(rows[1].begin(), rows[1].begin() + 7),
              (std::vector<std::string>{"AL945", "45.07", "-83.56", "2026-02-05", "0", "4", "22.965"}));
    // Hour 1 starts at 01:00:00; the row without a MUF is left out.
    EXPECT_EQ(rows[2][4] + " " + rows[2][5] + " " + rows[2][6], "1 2 18.5");
    EXPECT_EQ(rows[4][3] + " " + rows[4][4] + " " + rows[4][6], "2026-02-06 23 16.25");
    // The error is predicted minus measured, so a positive one means that the prediction was too
    // high.
    EXPECT_EQ(std::stof(rows[1][8]), std::stof(rows[1][7]) - 22.965f);

    const Outcome lower = run({kSoundings, "--ssn", "100", "--station", kAlpena, "--station", kMillstone,
                               "--format", "csv", "--min-cs", "0"});
    // The sounding with confidence 40 now joins the four of hour 0. The one with -1 is still
    // counted although it is below 0, so -1 is not measured against the minimum.
    EXPECT_EQ(testing::csvRows(lower.out)[1][5], "5");
}

// The MUF of `path` at the hour, for the same ends, date and solar activity.
float pathMuf(const std::string& from, const std::string& to, const std::string& date, int hour,
              const std::vector<std::string>& solar) {
    std::vector<std::string> args = {"path", from, to, "--date", date, "--format", "csv"};
    args.insert(args.end(), solar.begin(), solar.end());
    const Outcome outcome = testing::runCommandLineOf(args);
    // Row 0 is the header, so hour 0 is row 1; column 1 holds the MUF. at() throws when the output
    // is too short, which fails the test instead of reading past the end.
    return std::stof(testing::csvRows(outcome.out).at(static_cast<std::size_t>(hour) + 1).at(1));
}

TEST(VerifyCommand, PredictsTheMeanOfWhatPathGivesForTheTwoPathsItNames) {
    // Once with one number for all dates and once with a table, where the activity must be looked
    // up for the month of each row's date.
    for (const std::vector<std::string>& solar :
         {std::vector<std::string>{"--ssn", "100"}, std::vector<std::string>{"--solar", kPredicted}}) {
        std::vector<std::string> args = {kFeed, "--format", "json"};
        args.insert(args.end(), solar.begin(), solar.end());
        const Outcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const nlohmann::json json = nlohmann::json::parse(outcome.out);
        for (const nlohmann::json& row : json["rows"]) {
            // Relies on AL945 being the first station in the JSON and MHJ45 the second.
            const nlohmann::json& station =
                json["stations"][row["station"] == "AL945" ? 0 : 1];
            const nlohmann::json& paths = station["paths"];
            const std::string date = row["date"];
            const int hour = row["utc_hour"];
            // The ends go back to the path command just as the JSON writes them, so they must stay
            // in a form that command can read.
            const float southNorth = pathMuf(paths[0]["from"], paths[0]["to"], date, hour, solar);
            const float westEast = pathMuf(paths[1]["from"], paths[1]["to"], date, hour, solar);
            // An exact comparison: the JSON, the CSV and the ends of the paths must keep enough
            // digits, since rounding any of them could shift the mean.
            EXPECT_EQ(row["predicted_mhz"].get<float>(), (southNorth + westEast) / 2.0f) << row.dump();
        }
    }
}

TEST(VerifyCommand, TheFeedsJsonGivesWhatTheSameSoundingsInCsvGive) {
    const Outcome json = run({kFeed, "--ssn", "100", "--fit", "--format", "csv"});
    // The positions are passed as options here and equal those the feed carries, so only the
    // format of the soundings differs between the two runs.
    const Outcome csv = run({kFeedAsCsv, "--ssn", "100", "--fit", "--station", kAlpena, "--station", kMillstone,
                             "--format", "csv"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, csv.out);
    // The line break in the search text pins fitted_ssn as the last column of the header.
    EXPECT_NE(json.out.find(",fitted_ssn\n"), std::string::npos);
}

TEST(VerifyCommand, TheTextHasATableByHourAndTheFiguresWithin80Columns) {
    const Outcome outcome = run({kSoundings, "--ssn", "100", "--station", kAlpena, "--station", kMillstone, "--fit",
                                 "--nowcast", "1", "--rolling", "24"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // size() counts bytes, so a character outside ASCII would count as more than one column.
    for (const std::string& line : testing::lines(outcome.out)) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(outcome.out.find("Station AL945, 45.07N 83.56W\n"), std::string::npos) << outcome.out;
    // The text shows two decimals: the 22.965 of the CSV appears as 22.97.
    EXPECT_NE(outcome.out.find("  0      1          4     22.97"), std::string::npos) << outcome.out;
    // These are the four data rows of the CSV output.
    EXPECT_NE(outcome.out.find("All 2 stations, over 4 station-hours:"), std::string::npos);
    EXPECT_NE(outcome.out.find("Transfer: the same with the SSN of MHJ45, 1004 km away"), std::string::npos);
}

TEST(VerifyCommand, DrawsAPanelForEachStationBesideItsText) {
    const fs::path folder = fs::temp_directory_path() / ("verify-plot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string picture = (folder / "soundings.png").string();
    // Only AL945 gets a position as an option; that of MHJ45 comes from the feed.
    const Outcome outcome = run({kSoundings, kFeed, "--ssn", "100", "--station", kAlpena, "--nowcast", "1", "--plot",
                                 picture, "--size", "600x400", "--format", "csv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The picture goes to its own file, so the CSV on standard output still begins with its
    // header.
    EXPECT_EQ(outcome.out.substr(0, 8), "station,");
    std::ifstream file(picture, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The first four of the eight bytes that open a PNG file. The escape ends at P, which is not a
    // hexadecimal digit.
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    // The format is taken from the file's ending, and one that is not supported is refused.
    const Outcome refused = run({kFeed, "--ssn", "100", "--plot", (folder / "soundings.gif").string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("the picture formats are .png, .svg and .pdf"), std::string::npos) << refused.err;
    fs::remove_all(folder);
}

TEST(VerifyCommand, TakesAPositionGivenBeforeTheFeedsAndTheFeedsBeforeTheBuiltInTable) {
    // Gives station, latitude and longitude of each CSV row, header included. A station appears
    // once per station-hour, which is why the expected texts repeat their lines.
    const auto positions = [](const std::vector<std::string>& args) {
        std::vector<std::string> csv = args;
        csv.insert(csv.end(), {"--ssn", "100", "--format", "csv"});
        std::string lines;
        for (const auto& row : testing::csvRows(run(csv).out)) lines += row[0] + " " + row[1] + " " + row[2] + "\n";
        return lines;
    };
    // Millstone Hill is in the table; the feed gives it at 42.6 N, 71.5 W.
    EXPECT_EQ(positions({kSoundings, "--station", kAlpena}),
              "station lat lon\nAL945 45.07 -83.56\nAL945 45.07 -83.56\nMHJ45 42.62 -71.49\nMHJ45 42.62 -71.49\n");
    EXPECT_EQ(positions({kSoundings, kFeed}),
              "station lat lon\nAL945 45.07 -83.56\nAL945 45.07 -83.56\nMHJ45 42.6 -71.5\nMHJ45 42.6 -71.5\n");
    // The code is typed in small letters and must still match MHJ45, and its position must replace
    // the one in the feed.
    const std::string given = positions({kFeed, "--station", "mhj45=42N,71W"});
    EXPECT_TRUE(given.ends_with("\nMHJ45 42 -71\n")) << given;
}

TEST(VerifyCommand, RefusesBadInputWithStatus2AndWritesNothing) {
    const fs::path folder = fs::temp_directory_path() / ("verify-refusals-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string output = (folder / "out.csv").string();
    const std::string bad = (folder / "bad.csv").string();
    std::ofstream(bad) << "station_id,time,cs,MUFD\nAL945,2026-02-05T00:07:30Z,70,-3\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{kSoundings, "--ssn", "100"},
         "tarvelo: station AL945 has no position: no file gives one and the built-in table has no AL945; give "
         "--station AL945=LOCATION\n"},
        {{bad, "--ssn", "100"}, "tarvelo: " + bad + ": line 2: MUFD \"-3\": the MUF is a number of MHz above 0"},
        {{kFeed, "--ssn", "100", "--nowcast", "8"}, "tarvelo: --nowcast \"8\": the days must be 1 to 7\n"},
        {{kFeed, "--ssn", "100", "--rolling", "0"}, "tarvelo: --rolling \"0\": the hours must be 1 to 72\n"},
        {{kFeed, "--ssn", "100", "--min-cs", "101"}, "tarvelo: --min-cs \"101\": the least autoscaling confidence"},
        {{kFeed, "--ssn", "100", "--station", "AL945"}, "tarvelo: --station \"AL945\": write CODE=LOCATION"},
        {{kFeed, "--ssn", "100", "--station", "XX1=38N,75W"}, "tarvelo: --station \"XX1=38N,75W\": no file has soundings of"},
        {{kFeed, "--ssn", "100", "--station", kAlpena, "--station", kAlpena},
         "tarvelo: --station \"" + kAlpena + "\": station AL945 is given twice"},
        {{kFeed, "--ssn", "100", "--station", "AL945=1000N,2W"}, "tarvelo: --station \"1000N,2W\": latitudes go"},
        {{kFeed, "-", "-", "--ssn", "100"}, "tarvelo: -: standard input can be read only once"},
        {{kFeed}, "tarvelo: the solar activity is missing"},
        {{kFeed, "--ssn", "100", "--min-cs", "80", "--station", kAlpena, "--station", kMillstone, "--format", "xml"},
         "tarvelo: --format \"xml\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The same output path serves each case, so a file created by one refused run would also
        // fail the cases after it.
        args.insert(args.end(), {"-o", output});
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << outcome.err;
        // Compares only the start of the error text. A message above that ends without a line
        // break leaves the rest of its wording free.
        EXPECT_EQ(outcome.err.substr(0, c.message.size()), c.message) << outcome.err;
        EXPECT_FALSE(fs::exists(output)) << c.message;
    }
    // 95 is an allowed minimum, unlike 101 above, so the options pass and the command fails only
    // once no sounding is left.
    const Outcome none = run({kFeed, "--ssn", "100", "--min-cs", "95"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "tarvelo: no soundings to verify: the files hold none with a MUF and a confidence of at least "
                        "95 (--min-cs)\n");
    const Outcome folderGiven = run({folder.string(), "--ssn", "100"});
    // Status 1 stands for a path that could not be read as a file, status 2 for input that was
    // refused.
    EXPECT_EQ(folderGiven.status, 1);
    EXPECT_NE(folderGiven.err.find("it is a folder"), std::string::npos) << folderGiven.err;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvelo
