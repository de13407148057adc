// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "app/pictures/png_pixels.hpp"
#include "app/formats/hour_fields.hpp"
#include "app/inputs/usage_error.hpp"
#include "geometry/solar_position.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using testing::csvRows;
using testing::Outcome;

// Today and the clock are fixed, so that no case depends on when the tests run.
Outcome run(std::vector<const char*> args) {
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.clock = [] { return UtcClock{2031, 9}; };
    return testing::runCommandLine(std::move(args), context);
}

// Every point's MUF, range and bearing at every hour is, as text, what
// `path FROM POINT` writes for the same hour; the rows run by hour, then
// north to south, then west to east.
TEST(MapCsv, EachPointIsWhatPathGivesForIt) {
    const Outcome map = run({"map", "JO01", "--ssn", "80", "--hour", "all", "--step", "10", "--format", "csv"});
    ASSERT_EQ(map.status, 0) << map.err;
    const auto rows = csvRows(map.out);
    ASSERT_EQ(rows.size(), 1u + (24u * 18u * 36u));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"utc_hour", "lat", "lon", "muf_mhz", "range_km", "bearing_deg"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "85", "-175", rows[1][3], rows[1][4], rows[1][5]}));
    EXPECT_EQ(rows[36][1], "85");
    EXPECT_EQ(rows[36][2], "175");
    EXPECT_EQ(rows[37][1], "75");
    EXPECT_EQ(rows.back()[0], "23");
    // A point in each quarter of the Earth, and the corners of the grid.
    for (const std::size_t point : {0u, 35u, 4u * 36u + 21u, 9u * 36u + 3u, 14u * 36u + 30u, 18u * 36u - 1u}) {
        const std::vector<std::string>& first = rows[1 + point];
        const std::string lat = first[1];
        const std::string lon = first[2];
        const std::string to =
            (lat[0] == '-' ? lat.substr(1) + "S," : lat + "N,") + (lon[0] == '-' ? lon.substr(1) + "W" : lon + "E");
        SCOPED_TRACE(to);
        const Outcome path = run({"path", "JO01", to.c_str(), "--ssn", "80", "--format", "csv"});
        ASSERT_EQ(path.status, 0) << path.err;
        const auto pathRows = csvRows(path.out);
        for (std::size_t hour = 0; hour < 24; ++hour) {
            const std::vector<std::string>& mapRow = rows[1 + (hour * 18 * 36) + point];
            const std::vector<std::string>& pathRow = pathRows[1 + hour];
            EXPECT_EQ(mapRow[0], pathRow[0]);
            EXPECT_EQ(mapRow[3], pathRow[1]) << "muf at " << hour;
            EXPECT_EQ(mapRow[4], pathRow[11]) << "range_km";
            EXPECT_EQ(mapRow[5], pathRow[12]) << "bearing_deg";
        }
    }
}

// The hour and the year of the sun come from the clock unless given; the
// JSON's rows are the CSV's numbers.
TEST(MapJson, GridRowsHoursAndTheSun) {
    const Outcome csv = run({"map", "--ssn", "100", "--step", "5", "--fot", "--format", "csv"});
    const Outcome json = run({"map", "--ssn", "100", "--step", "5", "--fot", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json map = Json::parse(json.out);
    EXPECT_EQ(map["date"], Json::parse(R"({"month": 6, "day": 21})"));
    EXPECT_EQ(map["grid"]["step_deg"], 5.0f);
    ASSERT_EQ(map["grid"]["lat"].size(), 36u);
    EXPECT_EQ(map["grid"]["lat"].front(), 87.5f);
    EXPECT_EQ(map["grid"]["lon"].front(), -177.5f);
    ASSERT_EQ(map["hours"].size(), 1u);
    const Json& hour = map["hours"][0];
    EXPECT_EQ(hour["utc"], 9);
    const GeoPoint sun = subsolarPoint(UtcInstant{2031, 6, 21, 9, 0});
    EXPECT_EQ(hour["subsolar"]["lat"], static_cast<float>(sun.latitude));
    EXPECT_EQ(hour["subsolar"]["lon"], static_cast<float>(sun.longitude));
    const auto rows = csvRows(csv.out);
    ASSERT_EQ(rows.size(), 1u + (36u * 72u));
    EXPECT_EQ(rows[0].back(), "fot_mhz");
    // Row 20, column 50 of the grid.
    const std::vector<std::string>& cell = rows[1 + (20 * 72) + 50];
    EXPECT_EQ(cell[0], "9");
    EXPECT_EQ(hour["muf_mhz"][20][50].get<float>(), std::stof(cell[3]));
    EXPECT_EQ(hour["fot_mhz"][20][50].get<float>(), std::stof(cell[6]));
    EXPECT_EQ(map["range_km"][20][50].get<float>(), std::stof(cell[4]));
    EXPECT_EQ(map["bearing_deg"][20][50].get<float>(), std::stof(cell[5]));

    // A year given with the date places the sun in that year.
    const Json dated = Json::parse(
        run({"map", "--ssn", "100", "--date", "2024-03-20", "--hour", "12", "--step", "10", "--format", "json"}).out);
    const GeoPoint equinox = subsolarPoint(UtcInstant{2024, 3, 20, 12, 0});
    EXPECT_EQ(dated["hours"][0]["subsolar"]["lat"], static_cast<float>(equinox.latitude));
    EXPECT_EQ(dated["hours"][0]["utc"], 12);
}

// The text's hour is the clock's too, and every hour follows the one before.
TEST(MapText, TheClocksHourOrEveryHour) {
    const Outcome now = run({"map", "--ssn", "100"});
    ASSERT_EQ(now.status, 0) << now.err;
    EXPECT_NE(now.out.find("Jun 21, SSN 100, 9 UTC\n"), std::string::npos) << now.out;
    const Outcome all = run({"map", "--ssn", "100", "--hour", "all", "--threads", "3"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::size_t at = all.out.find("every UTC hour");
    ASSERT_NE(at, std::string::npos);
    for (int hour = 0; hour < 24; ++hour) {
        at = all.out.find("\n\n" + std::to_string(hour) + " UTC ", at);
        ASSERT_NE(at, std::string::npos) << hour;
    }
    EXPECT_EQ(run({"map", "--ssn", "100", "--hour", "9", "--threads", "1"}).out, now.out);
    EXPECT_EQ(run({"map", "--ssn", "100", "--hour", "now"}).out, now.out);
}

// Every bad value: status 2, a message naming it, nothing written.
TEST(MapCommand, BadValuesAreRefusedBeforeAnythingIsWritten) {
    const fs::path output = fs::temp_directory_path() / ("tarvelo-map-" + std::to_string(::getpid()) + ".txt");
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--hour", "24"}, "--hour \"24\": the hour must be 0 to 23 (UTC), now or all"},
        {{"--hour", "-1"}, "--hour \"-1\""},
        {{"--hour", "All"}, "--hour \"All\""},
        {{"--band", "21m"},
         "--band \"21m\": \"21m\" is no band; the bands are 6, 10, 12, 15, 17, 20, 30, 40, 60, 80, 160"},
        {{"--step", "4"}, "--step \"4\": the step must be 0.25, 0.5, 1, 2, 2.5, 3, 5 or 10 degrees"},
        {{"--step", "2.5x"}, "--step \"2.5x\""},
        {{"--projection", "polar"}, "--projection \"polar\": the projection must be azimuthal or world"},
        {{"--threads", "0"}, "--threads \"0\": the number of threads must be 1 to 1024"},
        {{"--mark", "XX99"}, "--mark \"XX99\""},
        {{"--flag", "14"}, "unknown option --flag"},
        {{"--format", "xml"}, "--format \"xml\""},
        {{"--plot", "x.bmp"}, "the picture formats are .png, .svg, .pdf, .gif, .tif, .kml and .kmz"},
        {{"--bare"}, "--bare: a bare map is a PNG; give --plot FILE.png with it"},
        {{"--levels", "5"}, "--levels \"5\": the levels are GeoJSON's lines; give --format geojson"},
        {{"--format", "geojson", "--levels", "5,,7"}, "--levels \"5,,7\": give MHz above 0 separated by commas"},
        {{"--format", "geojson", "--levels", "0"}, "--levels \"0\": give MHz above 0"},
        {{"--format", "geojson", "--levels", "5", "--band", "20m"}, "--band gives the band's areas instead"},
        {{"--bare", "--plot", "x.svg"}, "--bare: a bare map is a PNG"},
        {{"--bare", "--plot", "x.png", "--hour", "all"}, "--bare: a bare map shows one hour"},
        {{"--bare", "--plot", "x.png", "--projection", "azimuthal"},
         "--projection \"azimuthal\": a bare map is the world projection"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = {"map", "--ssn", "100"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", output.c_str()});
        SCOPED_TRACE(c.message);
        const Outcome o = run(args);
        EXPECT_EQ(o.status, kExitUsage);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_FALSE(fs::exists(output));
    }
}

// The picture is the map's own, and may be a GIF.
TEST(MapCommand, DrawsItsPictureBesideTheText) {
    const fs::path picture = fs::temp_directory_path() / ("tarvelo-map-" + std::to_string(::getpid()) + ".gif");
    const Outcome o = run({"map", "--ssn", "100", "--hour", "5", "--size", "300x200", "--plot", picture.c_str()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\n5 UTC "), std::string::npos);
    std::ifstream file(picture, std::ios::binary);
    std::string magic(6, '\0');
    file.read(magic.data(), 6);
    EXPECT_EQ(magic, "GIF89a");
    fs::remove(picture);
}

// A bare map is the world map alone, transparent where no point has a
// value, and its world file puts each pixel's centre where the model ran:
// at 720 x 360 pixels of half a degree, the station's pixel (it has no long
// path) is the one whose centre is the station.
TEST(MapCommand, ABareMapAndItsWorldFile) {
    const fs::path folder = fs::temp_directory_path() / ("tarvelo-bare-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path picture = folder / "muf.png";
    // -o may not take the place of a file that goes beside the picture.
    const std::string worldFilePath = (folder / "muf.pgw").string();
    const std::string kml = (folder / "muf.kml").string();
    const std::string kmlPicture = (folder / "muf-04.png").string();
    for (const auto& [plot, output] : {std::pair{picture.string(), worldFilePath}, std::pair{kml, kmlPicture}}) {
        std::vector<const char*> args{"map", "--ssn", "100", "--hour", "4", "--plot", plot.c_str(), "-o", output.c_str()};
        if (plot == picture.string()) args.push_back("--bare");
        const Outcome refused = run(args);
        EXPECT_EQ(refused.status, kExitUsage);
        EXPECT_NE(refused.err.find("-o names " + output + ", which goes beside the picture"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(fs::is_empty(folder));
    }
    const Outcome o = run({"map", "44.75N,95.25W", "--ssn", "100", "--hour", "4", "--long-path", "--size", "800x360",
                           "--bare", "--plot", picture.c_str(), "--format", "csv", "-o", "/dev/null"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream worldFile(folder / "muf.pgw");
    std::vector<double> numbers;
    for (double number = 0; worldFile >> number;) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<double>{0.5, 0, 0, -0.5, -179.75, 89.75}));
    std::ifstream file(picture, std::ios::binary);
    const PngPixels pixels(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(pixels.valid());
    EXPECT_EQ(pixels.width(), 720);
    EXPECT_EQ(pixels.height(), 360);
    const int column = static_cast<int>((-95.25 - numbers[4]) / numbers[0]);
    const int row = static_cast<int>((44.75 - numbers[5]) / numbers[3]);
    EXPECT_EQ(pixels.alpha(column, row), 0);
    EXPECT_EQ(pixels.alpha(column + 1, row), 255);
    EXPECT_EQ(pixels.alpha(column, row - 1), 255);
    // The antipode has none either; the poles' rows are on the map.
    EXPECT_EQ(pixels.alpha(column + 360, 359 - row), 0);
    EXPECT_EQ(pixels.alpha(0, 0), 255);
    EXPECT_EQ(pixels.alpha(719, 359), 255);
    fs::remove_all(folder);
}

// On the long path the map leaves empty the points that have none: the
// station's own cell and its antipode's.
TEST(MapCsv, PointsWithoutALongPathAreEmpty) {
    const std::vector<std::vector<std::string>> rows =
        csvRows(run({"map", "45N,95W", "--ssn", "10", "--hour", "0", "--step", "10", "--long-path", "--format",
                     "csv"})
                    .out);
    ASSERT_EQ(rows[0].back(), "path");
    std::vector<std::string> empty;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].back(), "long");
        if (rows[row][3].empty()) empty.push_back(rows[row][1] + "," + rows[row][2] + rows[row][4] + rows[row][5]);
    }
    EXPECT_EQ(empty, (std::vector<std::string>{"45,-95", "-45,85"}));
}

// The clock is read once for a command, so that a run at midnight takes
// its date and its hour from the same second.
TEST(MapClock, IsReadOnceForTheWholeCommand) {
    CommandContext context;
    std::int64_t now = 1798761599;  // 2026-12-31 23:59:59 UTC, then a second later at each reading
    int readings = 0;
    context.time = [&] {
        ++readings;
        return now++;
    };
    const Outcome outcome = testing::runCommandLine({"map", "--ssn", "1", "--step", "10", "--format", "json"}, context);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json map = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(map["date"]["month"], 12);
    EXPECT_EQ(map["date"]["day"], 31);
    EXPECT_EQ(map["hours"][0]["utc"], 23);
    EXPECT_EQ(readings, 1);
}

}  // namespace
}  // namespace tarvelo
