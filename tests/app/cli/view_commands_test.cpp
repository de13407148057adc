// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/command_line_run.hpp"
#include "app/formats/hour_fields.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/drawing.hpp"
#include "app/pictures/plot.hpp"
#include "app/pictures/png_pixels.hpp"
#include "app/pictures/view_chart.hpp"
#include "app/views/amateur_bands.hpp"
#include "console/program_end.hpp"
#include "dialogue/stations.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

using testing::csvRows;
using testing::Outcome;

// Today is fixed, so that no case depends on the day the tests run.
Outcome run(const std::vector<std::string>& args) {
    // Just the day is replaced here; the context's other members keep their defaults.
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    return testing::runCommandLineOf(args, context);
}

// Binary mode keeps the bytes as they are, which both the PNG reader and the byte-for-byte
// comparison with golden files need. A file that cannot be opened reads as an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
public:
    // The process number and the test's name keep test processes that run side by side out of each
    // other's folders. The name is taken from the running test, so an object of this class has to
    // be made inside a test body, not as a global.
    ScratchFolder()
        : path_(fs::temp_directory_path() / ("tarvelo-views-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next command reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

private:
    fs::path path_;
};

// A missing name is recorded as a failure without ending the test, and the result is then
// header.size(), one past the last column. Some callers drop the result and use the call just for
// this check.
std::size_t column(const std::vector<std::string>& header, const std::string& name) {
    const auto found = std::find(header.begin(), header.end(), name);
    EXPECT_NE(found, header.end()) << "no column " << name;
    return static_cast<std::size_t>(found - header.begin());
}

// The picture's own scale, worked out here rather than taken from the
// drawing code: hour h at the middle of the h-th of 24 equal columns, and
// frequency linear from 0 at the bottom edge to topMhz at the top.
double expectedX(const CurveFrame& frame, int hour) {
    // With edges at 0 and 240 a column is 10 wide, so hour 0 stands at 5, hour 12 at 125 and hour
    // 23 at 235.
    return frame.left + (frame.right - frame.left) * (hour + 0.5) / 24.0;
}
// Rows count downwards, so a higher frequency has a smaller y. With top 100, bottom 400 and topMhz
// 30, 15 MHz stands at 400 - 300 * 15 / 30 = 250.
double expectedY(const CurveFrame& frame, float mhz) {
    return frame.bottom - (frame.bottom - frame.top) * mhz / frame.topMhz;
}

// A one-pixel line leaves some pixel within one of its place that is not background.
bool isFrameLine(const PngPixels& picture, double x, double y) {
    // The computed place may lie between two pixels, so it is rounded and the 3 by 3 block around
    // it is searched. One pixel of another colour is enough.
    const int column = static_cast<int>(std::lround(x));
    const int row = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!picture.is(column + dx, row + dy, kBackgroundColour)) return true;
    return false;
}

// `path --plot x.png` read back: the frame stands where the scale says, the
// curve's colour is at each hour's MUF, and everything in that hour's
// column that is neither a curve nor a horizontal line is background.
TEST(PathPicture, TheMufCurvePassesThroughEachHoursValue) {
    ScratchFolder folder;
    const Stations& stations = builtInStations();
    const Site home = homeSite(stations.home);
    const Site tokyo = destinationSite(*stations.destination(5));
    // The sweep is given the same path, date and sunspot number as the command below, so that
    // chart.mufs holds the values the picture has to show. If one of them changes, the other must
    // change with it.
    const PathDay day = runSweep({{home.latitude, home.longitude},
                                  {{tokyo.latitude, tokyo.longitude}},
                                  {{6, 21}},
                                  {{100.0f, std::nullopt}}})
                            .front();
    // The 14.0f and true match --flag 14 and --fot of the command, because curveFrame takes its
    // frame from this chart.
    const CurveChart chart = pathChart(day, home, tokyo, HourColumns{14.0f, true, std::nullopt});

    // The default size, a smaller one and a very flat one: the frame is worked out again from each
    // size, so a place that fits just one of them shows up.
    for (const PictureSize size : {PictureSize{}, PictureSize{800, 500}, PictureSize{2000, 300}}) {
        const std::string sizeText = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(sizeText);
        const std::string file = (folder / ("x" + sizeText + ".png")).string();
        const Outcome o = run({"path", "5", "--date", "6-21", "--ssn", "100", "--flag", "14", "--fot", "--plot", file,
                               "--size", sizeText});
        ASSERT_EQ(o.status, 0) << o.err;
        const PngPixels picture(fileText(file));
        ASSERT_TRUE(picture.valid());
        ASSERT_EQ(picture.width(), size.width);
        ASSERT_EQ(picture.height(), size.height);

        const CurveFrame frame = curveFrame(chart, size);
        // The four edges are looked for at their middles, well away from the corners, where a
        // pixel of the neighbouring edge could be taken for the one looked for.
        const double middleY = (frame.top + frame.bottom) / 2.0;
        const double middleX = (frame.left + frame.right) / 2.0;
        EXPECT_TRUE(isFrameLine(picture, frame.left, middleY));
        EXPECT_TRUE(isFrameLine(picture, frame.right, middleY));
        EXPECT_TRUE(isFrameLine(picture, middleX, frame.top));
        EXPECT_TRUE(isFrameLine(picture, middleX, frame.bottom));

        // The key keeps to the right edge of the title band, where the
        // title's lines do not reach.
        bool keyAtRight = false;
        // The search covers the right-hand quarter of the rows above the frame and stops at the
        // first pixel that is not background.
        for (int y = 0; y < static_cast<int>(frame.top) && !keyAtRight; ++y)
            for (int x = size.width * 3 / 4; x < size.width && !keyAtRight; ++x)
                keyAtRight = !picture.is(x, y, kBackgroundColour);
        EXPECT_TRUE(keyAtRight);

        // These are the heights where a horizontal line may cross an hour's column: the 14 MHz
        // flag, the lower edge of each amateur band and, added below, the ticks of the frequency
        // scale.
        std::vector<double> lines{expectedY(frame, 14.0f)};
        for (const AmateurBand& band : kAmateurBands) lines.push_back(expectedY(frame, band.lowerEdgeMhz));
        // The light rules at the frequency scale's ticks.
        const float step = tickStep(frame.topMhz);
        // The ticks start one step up and stop short of topMhz, since 0 and topMhz are the frame's
        // own edges, which the scan further down leaves out.
        for (float mhz = step; mhz < frame.topMhz; mhz += step) lines.push_back(expectedY(frame, mhz));
        for (int hour = 0; hour < kHoursPerDay; ++hour) {
            SCOPED_TRACE("hour " + std::to_string(hour));
            const float muf = chart.mufs[static_cast<std::size_t>(hour)];
            const int x = static_cast<int>(std::lround(expectedX(frame, hour)));
            const double yMuf = expectedY(frame, muf);
            const double yFot = expectedY(frame, optimumTrafficFrequency(muf));
            // The exact MUF colour is wanted within 2 pixels of the computed point, so another
            // curve or a rule passing there does not count.
            EXPECT_TRUE(picture.anyNear(x, static_cast<int>(std::lround(yMuf)), 2, kMufColour));
            // The scan keeps about 3 pixels away from the top and bottom edges of the frame, so
            // that the frame's own lines are not reported as stray marks.
            for (int y = static_cast<int>(frame.top) + 3; y < static_cast<int>(frame.bottom) - 2; ++y) {
                // The curves get a wider margin, 10 pixels, than the 3 for horizontal lines,
                // because a curve may climb or fall steeply as it crosses the hour's column.
                const bool nearCurve = std::abs(y - yMuf) <= 10 || std::abs(y - yFot) <= 10;
                const bool nearLine =
                    std::any_of(lines.begin(), lines.end(), [&](double line) { return std::abs(y - line) <= 3; });
                if (!nearCurve && !nearLine && !picture.is(x, y, kBackgroundColour)) {
                    ADD_FAILURE() << "not background at y " << y;
                    // One stray pixel is reported for an hour and the scan goes on with the next
                    // hour, so a thick stray mark does not flood the log.
                    break;
                }
            }
        }
    }
}

// A label far too long for its column is cut short: the map keeps most of
// the width, and the middle of the picture is map, not blank page.
TEST(SheetPicture, ALongLabelLeavesTheMapItsRoom) {
    ScratchFolder folder;
    folder.write("long.txt", "JO01 " + std::string(500, 'L') + "\n");
    const std::string file = (folder / "x.png").string();
    const Outcome o = run({"sheet", "--to-file", (folder / "long.txt").string(), "--ssn", "100", "--plot", file});
    ASSERT_EQ(o.status, 0) << o.err;
    const PngPixels picture(fileText(file));
    ASSERT_TRUE(picture.valid());
    // A page whose label column had grown with the 500 letters would show background in the
    // middle. One pixel of another colour there tells that the map reaches it.
    EXPECT_FALSE(picture.is(picture.width() / 2, picture.height() / 2, kBackgroundColour));
}

// Each view's text, compared byte for byte with the file that shows it.
// TARVELO_UPDATE_GOLDEN=1 (make golden) writes the files from the program instead.
TEST(ViewText, MatchesTheGoldenFiles) {
    struct Case {
        const char* file;
        std::vector<std::string> args;
    };
    const fs::path folder = TARVELO_VIEW_GOLDEN_DIR;
    // The configured home station and destinations of the golden dialogue run.
    const std::string boston = (folder / "../../e2e/golden/config_menu_preset/config.toml").string();
    const Case cases[] = {
        {"bands_tokyo.txt", {"bands", "5", "--date", "6-21", "--ssn", "100"}},
        {"bands_some_local.txt",
         {"bands", "FN31pr", "JO01", "--sfi", "150", "--bands", "10,20m,15,20", "--tz", "+05:30"}},
        {"sheet_presets.txt", {"sheet", "--ssn", "100", "--tz", "-05:00"}},
        {"month_february_flag.txt", {"month", "5", "--month", "2", "--ssn", "50", "--flag", "14"}},
        {"year_points.txt", {"year", "45.08N,93.42W", "33.9S,151.2E", "--day", "1", "--ssn", "150"}},
        {"sheet_configured.txt", {"--config", boston, "sheet", "--date", "3-21", "--ssn", "120"}},
        {"map_minneapolis.txt", {"map", "--date", "6-21", "--ssn", "100", "--hour", "14"}},
        {"map_sydney_band.txt",
         {"map", "33.9S,151.2E", "--date", "12-1", "--sfi", "150", "--hour", "3", "--band", "15m"}},
    };
    // Just the value "1" switches the writing on. With the variable unset, empty or set to
    // something else the files are compared and left alone.
    const char* const updateSwitch = std::getenv("TARVELO_UPDATE_GOLDEN");
    const bool update = updateSwitch != nullptr && std::string_view(updateSwitch) == "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        // The file is written and closed before the comparison below reads it, so in an update run
        // that comparison holds when the write succeeded. The checks of the status and of err
        // above still apply, so an update run with a failing command does not pass.
        if (update) std::ofstream(folder / c.file, std::ios::binary) << o.out;
        EXPECT_EQ(o.out, fileText(folder / c.file));
    }
}

TEST(ViewText, BandsFitEightyColumns) {
    // +14:00 is the greatest offset that --tz takes. The width is counted in bytes, which equals
    // columns as long as the text is plain ASCII.
    const Outcome o = run({"bands", "5", "--ssn", "100", "--tz", "+14:00"});
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ViewCsv, EachViewHasItsRowsAndColumns) {
    ScratchFolder folder;
    // The comment line and the blank line give no destination. The other three do: a locator whose
    // label holds a comma and quotes, a preset followed by a tab and a comment, and a bare
    // locator. Hence 3 * 24 rows for this file below.
    folder.write("dx.txt", "# my list\nJO01  Club station, \"north\"\n\n5\t# Tokyo, labelled as a preset\nPM95\n");
    struct Case {
        std::vector<std::string> args;
        // The count leaves out the header row, which the comparison adds. February is expected
        // with 29 days, so month gives 29 * 24 = 696 rows, and sheet without a file gives the 15
        // presets, 15 * 24 = 360.
        std::size_t rows;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {{"bands", "5", "--ssn", "100", "--bands", "40,20"}, 2 * 24, {"band_m", "band_mhz", "open", "good"}},
        {{"sheet", "--ssn", "100"}, 15 * 24, {"dest"}},
        {{"sheet", "FN31", "--to-file", (folder / "dx.txt").string(), "--ssn", "100"}, 3 * 24, {"dest"}},
        {{"month", "5", "--month", "2", "--ssn", "100", "--flag", "14"}, 29 * 24, {"flagged"}},
        {{"year", "5", "--ssn", "100", "--fot", "--tz", "+09:00"}, 12 * 24, {"fot_mhz", "local_time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "csv"});
        const Outcome o = run(args);
        ASSERT_EQ(o.status, 0) << o.err;
        const auto rows = csvRows(o.out);
        EXPECT_EQ(rows.size(), 1 + c.rows);
        // These columns are common to the views' CSV. The calls are made for the failure that
        // column() records when a name is missing.
        for (const char* name : {"utc_hour", "muf_mhz", "from_lat", "to_lon", "month", "day", "ssn"})
            column(rows.front(), name);
        for (const std::string& name : c.extra) column(rows.front(), name);
    }
}

TEST(ViewCsv, SheetLabelsComeFromTheFileQuoted) {
    ScratchFolder folder;
    // Saved as some editors save UTF-8: a byte order mark first, CR LF line ends.
    folder.write("dx.txt", "\xef\xbb\xbfJO01  Club station, \"north\"\r\n5\r\nPM95\r\n38 N, 75 W Capital\r\n");
    const std::string csv =
        run({"sheet", "--to-file", (folder / "dx.txt").string(), "--ssn", "100", "--format", "csv"}).out;
    // A quote inside a CSV field is doubled and the field is quoted as a whole. The line feed
    // right after the closing quote also shows that the carriage return of the file's CR LF did
    // not become part of the label.
    EXPECT_NE(csv.find(",\"Club station, \"\"north\"\"\"\n"), std::string::npos);
    EXPECT_NE(csv.find(",\"Japan (Tokyo)\"\n"), std::string::npos) << "named as in the text, without \"To\"";
    EXPECT_NE(csv.find(",\"PM95\"\n"), std::string::npos);
    // A location with blanks in it, as the command line takes it, before its label.
    const std::size_t capital = csv.find(",\"Capital\"\n");
    ASSERT_NE(capital, std::string::npos);
    // The row is found by going back from its label to the line feed before it. In CSV a western
    // longitude is negative, so 75 W appears as -75.
    EXPECT_NE(csv.substr(csv.rfind('\n', capital) + 1, capital).find(",38,-75,"), std::string::npos);
}

// Labels reach JSON and pictures, which take UTF-8 only, and the terminal:
// other bytes and control characters are refused with the line that holds
// them, before anything is written.
TEST(ViewCommands, FileLabelsArePlainUtf8) {
    ScratchFolder folder;
    // The labels cover two-, three- and four-byte characters, wide characters and a combining
    // mark, so that bytes, characters and terminal columns give different counts.
    folder.write("good.txt", "JO01 Z\u00fcrich \u00d6st \U0001d11e\nPM95 \u6771\u4eac\nGG66 Sa\u0303o Paulo\n");
    const Outcome good =
        run({"sheet", "--to-file", (folder / "good.txt").string(), "--ssn", "100", "--format", "json"});
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(Json::parse(good.out)["destinations"][0]["dest"], "Z\u00fcrich \u00d6st \U0001d11e");
    // In text the grid's lines are padded by the columns a terminal gives each
    // label (2 for each of 東京, 0 for the combining tilde), not by bytes or
    // characters, so that they all end in the same column.
    const std::pair<std::string, std::size_t> labels[] = {{"Destination", 11},
                                                          {"Z\u00fcrich \u00d6st \U0001d11e", 12},
                                                          {"\u6771\u4eac", 4},
                                                          {"Sa\u0303o Paulo", 9}};
    std::istringstream text(run({"sheet", "--to-file", (folder / "good.txt").string(), "--ssn", "100"}).out);
    std::vector<std::size_t> widths;
    for (std::string line; std::getline(text, line);) {
        // The grid starts at its "Destination" header and ends at the next empty line; text before
        // and after it is not measured.
        if (line.rfind("Destination", 0) == 0 || !widths.empty()) {
            if (line.empty()) break;
            // The index is held at the last label, so a grid with more rows than expected fails a
            // check instead of reading past the array.
            const auto& [label, columns] = labels[std::min(widths.size(), std::size(labels) - 1)];
            ASSERT_EQ(line.rfind(label, 0), 0u) << line;
            // The label's bytes are taken out of the line's length and its columns put in; what
            // follows counts one column for a byte. 東京 is 6 bytes and 4 columns, so its line is 2
            // columns narrower than its byte count.
            widths.push_back(columns + line.size() - label.size());
        }
    }
    // The header and the three destinations. Without this check a grid that was not found would
    // pass, as the loop below would have nothing to compare.
    ASSERT_EQ(widths.size(), 4u);
    for (const std::size_t width : widths) EXPECT_EQ(width, widths[0]);
    const std::pair<const char*, const char*> cases[] = {
        {"caf\xe9", "is not UTF-8 text"},
        {"cut \xc3", "is not UTF-8 text"},
        {"overlong \xc0\xaf", "is not UTF-8 text"},
        {"surrogate \xed\xa0\x80", "is not UTF-8 text"},
        {"too high \xf4\x90\x80\x80", "is not UTF-8 text"},
        {"\x80 stray", "is not UTF-8 text"},
        {"\x1b[2J wipes the screen", "has a control character"},
        {"Tokyo\rJO01 London", "has a control character"},  // old Mac line ends
    };
    for (const auto& [label, problem] : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(label)));  // escaped, as it holds control bytes
        folder.write("bad.txt", std::string("JO01 London\n# comment\nPM95 ") + label + "\n");
        const Outcome o = run({"sheet", "--to-file", (folder / "bad.txt").string(), "--ssn", "100", "--format",
                               "json", "-o", (folder / "out.json").string()});
        EXPECT_EQ(o.status, kExitUsage);
        EXPECT_NE(o.err.find(std::string("line 3 ") + problem), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(folder / "out.json"));
    }
}

// FOT is 0.85 x MUF in float, local time the UTC hour moved by the offset,
// and a band is open and good by its rules, on every row.
TEST(ViewCsv, FotLocalTimeAndBandStatesFollowTheirRules) {
    const auto rows = csvRows(run({"bands", "5", "--ssn", "100", "--fot", "--tz", "-03:30", "--format", "csv"}).out);
    const auto& header = rows.front();
    // Without --bands the view covers 11 bands, so 11 * 24 = 264 rows follow the header.
    ASSERT_EQ(rows.size(), 1u + 11 * 24);
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const auto& row = rows[index];
        SCOPED_TRACE(row[column(header, "band_m")] + " m, hour " + row[column(header, "utc_hour")]);
        const float muf = std::stof(row[column(header, "muf_mhz")]);
        const float fot = std::stof(row[column(header, "fot_mhz")]);
        const float band = std::stof(row[column(header, "band_mhz")]);
        // Exact equality is meant. The CSV must carry enough digits for both numbers to read back
        // as the floats they were, and the product must be formed in float, since one formed in
        // double could differ in the last digit.
        EXPECT_EQ(fot, 0.85f * muf);
        // A band exactly at the MUF still counts as open, and one exactly at the FOT as good.
        EXPECT_EQ(row[column(header, "open")], band <= muf ? "1" : "0");
        EXPECT_EQ(row[column(header, "good")], band <= fot ? "1" : "0");
        const int hour = std::stoi(row[column(header, "utc_hour")]);
        // The offset -03:30 is -210 minutes. The remainder of a negative number is negative in
        // C++, so a day is added and the remainder taken again: hour 0 gives -210, then 1230,
        // which is 20:30 of the day before. Hour 12 gives 510, which is 08:30.
        const int minutes = ((hour * 60 - 210) % 1440 + 1440) % 1440;
        char expected[6];
        std::snprintf(expected, sizeof expected, "%02d:%02d", minutes / 60, minutes % 60);
        EXPECT_EQ(row[column(header, "local_time")], expected);
    }
}

TEST(ViewJson, OneObjectWithAnArrayOfTheViewsRows) {
    struct Case {
        std::vector<std::string> args;
        const char* array;
        std::size_t rows;
    };
    const Case cases[] = {
        {{"bands", "5", "--ssn", "100"}, "bands", 11},
        {{"sheet", "--ssn", "100"}, "destinations", 15},
        {{"month", "5", "--month", "4", "--ssn", "100"}, "days", 30},
        {{"year", "5", "--ssn", "100"}, "months", 12},
    };
    // The path command for June 15 is the reference. The views must describe the station and the
    // solar activity exactly as it does.
    const Json path =
        Json::parse(run({"path", "5", "--date", "6-15", "--ssn", "100", "--fot", "--format", "json"}).out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.array);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--fot", "--format", "json"});
        const Json json = Json::parse(run(args).out);
        EXPECT_EQ(json["from"], path["from"]);
        EXPECT_EQ(json["solar"], path["solar"]);
        ASSERT_EQ(json[c.array].size(), c.rows);
        for (const Json& row : json[c.array]) {
            ASSERT_EQ(row["hours"].size(), 24u);
            EXPECT_TRUE(row["hours"][0].contains("fot_mhz"));
        }
    }
    const Json year = Json::parse(run({"year", "5", "--ssn", "100", "--fot", "--format", "json"}).out);
    EXPECT_EQ(year["to"], path["to"]);
    EXPECT_EQ(year["range"], path["range"]);
    // Index 5 is June, and year takes the 15th when --day is left out, so these hours must equal
    // those of the path command for 6-15.
    EXPECT_EQ(year["months"][5]["hours"], path["hours"]);
}

// Every bad argument: status 2, a message naming it, nothing written.
TEST(ViewCommands, BadArgumentsAreRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    folder.write("bad.txt", "# two good lines, then one that is not\nJO01 London\n5\nXX99 Nowhere\n");
    folder.write("empty.txt", "# nothing but comments\n\n");
    std::string tooMany = "# one more than the list may hold\n";
    for (int line = 0; line <= 10000; ++line) tooMany += "FN31\n";
    folder.write("many.txt", tooMany);
    const std::string output = (folder / "out.txt").string();
    const std::string picture = (folder / "x.png").string();
    struct Case {
        std::vector<std::string> args;
        // A piece of the message is enough: the test looks for it anywhere in the error text.
        std::string message;
    };
    const Case cases[] = {
        {{"bands", "5", "--ssn", "100", "--bands", "21"}, "--bands \"21\": \"21\" is no band; the bands are 6, 10, 12"},
        {{"bands", "5", "--ssn", "100", "--bands", "20,,40"}, "\"\" is no band"},
        {{"month", "5", "--ssn", "100", "--band", "21"}, "--band \"21\": \"21\" is no band"},
        {{"month", "5", "--ssn", "100", "--month", "13"}, "--month \"13\": the month must be 1 to 12"},
        {{"year", "5", "--ssn", "100", "--day", "29"},
         "--day \"29\": the day must be 1 to 28, a day that every month has"},
        {{"year", "5", "--ssn", "100", "--date", "6-1"}, "unknown option --date"},
        {{"sheet", "1", "2", "--ssn", "100"}, "unrecognized argument '2'"},
        {{"year", "5", "--ssn", "100", "--tz", "5"}, "--tz \"5\": write the offset from UTC as -5, +05:30 or UTC-5, -12:00 to +14:00, or local"},
        {{"path", "5", "--ssn", "100", "--tz", "+14:30"}, "-12:00 to +14:00"},
        {{"bands", "5", "--ssn", "100", "--plot", (folder / "x.gif").string()}, ".png, .svg and .pdf"},
        {{"year", "5", "--ssn", "100", "--plot", picture, "--size", "1200"}, "--size \"1200\": give WIDTHxHEIGHT"},
        {{"year", "5", "--ssn", "100", "--plot", picture, "--size", "100x700"}, "each 200 to 8000"},
        {{"year", "5", "--ssn", "100", "--size", "800x600"}, "give --plot FILE with it"},
        {{"sheet", "--ssn", "100", "--to-file", (folder / "bad.txt").string()}, "bad.txt line 4 \"XX99\": not a grid"},
        {{"sheet", "--ssn", "100", "--to-file", (folder / "empty.txt").string()}, "the file lists no location"},
        {{"sheet", "--ssn", "100", "--to-file", (folder / "many.txt").string(), "--format", "json"},
         "many.txt\": line 10002: the list may hold at most 10000 destinations"},
    };
    // Files the system will not give or take: the other status.
    const Case refusals[] = {
        {{"sheet", "--ssn", "100", "--to-file", (folder / "missing.txt").string()}, "cannot read the destination file"},
        {{"sheet", "--ssn", "100", "--to-file", (folder / ".").string()}, "it is a folder"},
        {{"path", "5", "--ssn", "100", "--plot", (folder / "none" / "x.png").string()}, "cannot be written"},
    };
    // The two tables differ in length, so they are passed as spans. Faults in what the user wrote
    // end with kExitUsage, files that the system refuses with kExitFailure.
    for (const auto& [table, status] : {std::pair{std::span<const Case>(cases), kExitUsage},
                                        std::pair{std::span<const Case>(refusals), kExitFailure}}) {
        for (const Case& c : table) {
            std::vector<std::string> args = c.args;
            SCOPED_TRACE(args.front() + " ... " + args.back());
            // An output file is added to each case, so that text written before the refusal would
            // be seen either there or in o.out.
            args.insert(args.end(), {"-o", output});
            const Outcome o = run(args);
            EXPECT_EQ(o.status, status);
            EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(fs::exists(output));
            EXPECT_FALSE(fs::exists(picture));
        }
    }
    // The picture and the text in one file, however it is spelt: links that
    // dangle because neither file is there yet name it too, either way round.
    const testing::WorkingFolder inFolder(folder / ".");
    // The link targets are relative and so count from the folder that holds the link. same.png
    // leads to out2.txt and text.txt to x.png, and neither target exists yet.
    fs::create_symlink("out2.txt", folder / "same.png");
    fs::create_symlink("x.png", folder / "text.txt");
    fs::create_directory(folder / "sub");
    // Following here leads into sub, whose parent is the scratch folder again, so here/../same.png
    // is the same.png link made above.
    fs::create_directory_symlink("sub", folder / "here");
    for (const auto& [plot, text] : {std::pair{picture, (folder / "." / "x.png").string()},
                                     std::pair{std::string("./x.png"), std::string("x.png")},
                                     std::pair{std::string("x.png"), picture},
                                     std::pair{std::string("same.png"), std::string("out2.txt")},
                                     std::pair{std::string("x.png"), std::string("text.txt")},
                                     std::pair{std::string("here/../same.png"), std::string("out2.txt")}}) {
        SCOPED_TRACE(plot + " and " + text);
        const Outcome same = run({"bands", "5", "--ssn", "100", "--plot", plot, "-o", text});
        EXPECT_EQ(same.status, kExitUsage);
        EXPECT_NE(same.err.find("-o names this file too"), std::string::npos) << same.err;
        EXPECT_FALSE(fs::exists(picture));
        // Neither name may have come into being: the clash has to be noticed before the picture or
        // the text is opened, as the second one written would replace the first.
        EXPECT_FALSE(fs::exists(folder / "out2.txt"));
    }
}

// Every output is checked before anything is computed, so that an output
// that cannot be written leaves no picture behind.
TEST(ViewCommands, AnOutputThatFailsLeavesNoPicture) {
    ScratchFolder folder;
    const std::string picture = (folder / "x.svg").string();
    // The folder "missing" is not created, so the text output must fail while the picture's own
    // path could be written.
    const std::string output = (folder / "missing" / "out.txt").string();
    for (const char* command : {"path", "year"}) {
        SCOPED_TRACE(command);
        const Outcome o = run({command, "5", "--ssn", "100", "--plot", picture, "-o", output});
        EXPECT_EQ(o.status, kExitFailure);
        EXPECT_EQ(o.err, "tarvelo: -o \"" + output + "\": cannot be written: No such file or directory\n");
        EXPECT_FALSE(fs::exists(picture));
    }
}

// A view of the long path is the model's long path, row by row, and says
// so in its last CSV column; bands --both gives each band for each way.
TEST(ViewCsv, LongPathRowsAreTheModelsLongPath) {
    const std::vector<std::vector<std::string>> month =
        csvRows(run({"month", "45.08N,93.42W", "33.9S,151.2E", "--month", "2", "--ssn", "80", "--long-path",
                     "--format", "csv"})
                    .out);
    // February is expected with 29 days, so there are 696 rows after the header.
    ASSERT_EQ(month.size(), 1u + 29u * 24u);
    EXPECT_EQ(month[0].back(), "path");
    for (std::size_t row = 1; row < month.size(); ++row) {
        const int day = std::stoi(month[row][column(month[0], "day")]);
        const std::size_t hour = static_cast<std::size_t>(std::stoi(month[row][0]));
        // The model counts west as positive and east as negative, the reverse of the CSV, so
        // 93.42W goes in as 93.42 and 151.2E as -151.2. South is negative in both.
        const PathMufInputs inputs = modelInputs({45.08f, 93.42f}, {-33.9f, -151.2f}, 2.0f, static_cast<float>(day), 80.0f);
        const DayTable model = computeLongPathDayTable(inputs).value();
        // Column 0 holds the UTC hour, which is also the index into the model's day table, and
        // column 1 the MUF. The floats must be equal, not just close, and the first difference
        // ends the test.
        ASSERT_EQ(std::stof(month[row][1]), model[hour]) << "Feb " << day << " hour " << hour;
        ASSERT_EQ(month[row].back(), "long");
    }
    const std::vector<std::vector<std::string>> bands =
        csvRows(run({"bands", "5", "--bands", "20,15", "--ssn", "80", "--both", "--format", "csv"}).out);
    ASSERT_EQ(bands.size(), 1u + 4u * 24u);
    // Two bands in two directions give four blocks of 24 rows. Their first rows, after the header,
    // are 1, 25, 49 and 73.
    const std::vector<std::string> ways = {bands[1].back(), bands[25].back(), bands[49].back(), bands[73].back()};
    EXPECT_EQ(ways, (std::vector<std::string>{"short", "long", "short", "long"}));
    // The second block is still the 15 m band although 20 was asked for first, so a band's short
    // and long path stand next to each other.
    EXPECT_EQ(bands[25][column(bands[0], "band_m")], "15");
}

}  // namespace
}  // namespace tarvelo
