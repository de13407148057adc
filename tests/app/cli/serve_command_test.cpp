// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/serve_command.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/command_line_run.hpp"
#include "app/cli/command_request.hpp"
#include "app/pictures/map_picture.hpp"

namespace tarvelo {
namespace {

using testing::runCommandLine;
using testing::runCommandLineOf;
using Parameters = std::vector<std::pair<std::string, std::string>>;

const std::string kData = TARVELO_APP_DATA_DIR;

class PageApiTest : public ::testing::Test {
protected:
    PageApiTest() {
        context.today = [this] { return today; };
        char pattern[] = "/tmp/tarvelo-api-test-XXXXXX";
        folder = ::mkdtemp(pattern);
        start();
    }
    ~PageApiTest() override { std::filesystem::remove_all(folder); }

    // The server's start: the program's commands, and the state read once.
    void start() {
        program = std::make_unique<ProgramCommands>(context);
        state = loadPageState(context, notes);
        setting = PageApiSetting{&program->commands(), [this] { return state; }, maps.get()};
    }

    server::ApiReply ask(const std::string& path, Parameters parameters) {
        return answerPageApi({path, std::move(parameters)}, setting);
    }

    // The picture that --plot writes for the command line.
    std::string plotted(std::vector<std::string> commandLine, const std::string& extension) {
        const std::string file = folder + "/plotted." + extension;
        commandLine.push_back("--plot=" + file);
        const testing::Outcome outcome = runCommandLineOf(commandLine, context);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::ifstream bytes(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(bytes), std::istreambuf_iterator<char>()};
    }

    CaseDate today{6.0f, 21.0f};
    CommandContext context;
    std::ostringstream notes;
    std::string folder;
    std::unique_ptr<PictureCache> maps;
    std::unique_ptr<ProgramCommands> program;
    std::shared_ptr<const CommandContext> state;
    PageApiSetting setting;
};

// Cairo numbers the surfaces, images and clips of an SVG by how many the
// process has made.
std::string withoutSurfaceNumbers(const std::string& picture) {
    return std::regex_replace(picture, std::regex("(surface|image|clip|source|pattern|mask)[0-9]+"), "$1");
}

std::string errorOf(const server::ApiReply& reply) {
    return nlohmann::json::parse(reply.body).at("error").get<std::string>();
}

// The message the command line prints, without "tarvelo: " or "tarvelo COMMAND: ".
std::string commandLineMessage(const std::string& err) {
    const std::string line = err.substr(0, err.find('\n'));
    return line.substr(line.find(": ") + 2);
}

// Every route and every parameter the page may give, beside the command
// line that asks the same: the same JSON byte for byte, the same picture.
TEST_F(PageApiTest, EachAddressAnswersWhatItsCommandLineWrites) {
    struct Case {
        const char* path;
        Parameters parameters;
        std::vector<std::string> commandLine;
    };
    const Case cases[] = {
        {"/api/path", {{"to", "JO01"}, {"ssn", "100"}}, {"path", "JO01", "--ssn", "100"}},
        {"/api/path",
         {{"from", "FN31pr"}, {"to", "5"}, {"sfi", "150"}, {"date", "12-24"}, {"fot", "true"}, {"tz", "-05:00"}},
         {"path", "FN31pr", "5", "--sfi", "150", "--date", "12-24", "--fot", "--tz", "-05:00"}},
        {"/api/path", {{"to", "PM95"}, {"ssn", "100"}, {"long_path", "1"}, {"flag", "14"}},
         {"path", "PM95", "--ssn", "100", "--long-path", "--flag", "14"}},
        {"/api/path", {{"to", "PM95"}, {"ssn", "100"}, {"both", "true"}}, {"path", "PM95", "--ssn", "100", "--both"}},
        {"/api/bands", {{"to", "JO01"}, {"ssn", "20"}, {"bands", "20,15"}, {"fot", "false"}},
         {"bands", "JO01", "--ssn", "20", "--bands", "20,15"}},
        {"/api/bands", {{"from", "JO01"}, {"to", "FN31"}, {"ssn", "20"}, {"both", ""}},
         {"bands", "JO01", "FN31", "--ssn", "20", "--both"}},
        {"/api/sheet", {{"ssn", "100"}, {"flag", "14"}, {"tz", "+01:00"}}, {"sheet", "--ssn", "100", "--flag", "14", "--tz", "+01:00"}},
        {"/api/sheet", {{"from", "JO01"}, {"ssn", "100"}, {"long_path", "true"}}, {"sheet", "JO01", "--ssn", "100", "--long-path"}},
        {"/api/month", {{"to", "3"}, {"month", "10"}, {"ssn", "80"}}, {"month", "3", "--month", "10", "--ssn", "80"}},
        {"/api/year", {{"to", "PM95"}, {"day", "1"}, {"ssn", "80"}}, {"year", "PM95", "--day", "1", "--ssn", "80"}},
        {"/api/map", {{"ssn", "100"}, {"hour", "5"}, {"step", "10"}}, {"map", "--ssn", "100", "--hour", "5", "--step", "10"}},
        {"/api/map",
         {{"from", "FN31"}, {"sfi", "150"}, {"hour", "11"}, {"step", "10"}, {"band", "20m"}, {"date", "2027-03-01"}},
         {"map", "FN31", "--sfi", "150", "--hour", "11", "--step", "10", "--band", "20m", "--date", "2027-03-01"}},
        {"/api/map", {{"ssn", "100"}, {"hour", "5"}, {"step", "10"}, {"long_path", "true"}, {"fot", "1"}},
         {"map", "--ssn", "100", "--hour", "5", "--step", "10", "--long-path", "--fot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (" " + c.commandLine.back()));
        std::vector<std::string> json = c.commandLine;
        json.push_back("--format=json");
        const auto expected = runCommandLineOf(json, context);
        ASSERT_EQ(expected.status, 0) << expected.err;
        const server::ApiReply reply = ask(c.path, c.parameters);
        EXPECT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        EXPECT_EQ(reply.body, expected.out);
    }
}

TEST_F(PageApiTest, PicturesAreThoseOfPlot) {
    struct Case {
        const char* path;
        Parameters parameters;
        std::vector<std::string> commandLine;
    };
    const Case cases[] = {
        {"/api/bands.svg", {{"to", "JO01"}, {"ssn", "100"}, {"size", "600x400"}},
         {"bands", "JO01", "--ssn", "100", "--size", "600x400"}},
        {"/api/path.png", {{"to", "JO01"}, {"ssn", "100"}, {"fot", "true"}}, {"path", "JO01", "--ssn", "100", "--fot"}},
        {"/api/sheet.png", {{"from", "PM95"}, {"ssn", "50"}, {"size", "500x400"}},
         {"sheet", "PM95", "--ssn", "50", "--size", "500x400"}},
        // The map from another place than the home station.
        {"/api/map.png", {{"from", "FN31"}, {"sfi", "150"}, {"hour", "11"}, {"size", "400x300"}},
         {"map", "FN31", "--sfi", "150", "--hour", "11", "--size", "400x300"}},
        {"/api/map.png",
         {{"from", "PM95"}, {"ssn", "20"}, {"hour", "2"}, {"size", "500x300"}, {"projection", "world"},
          {"mark", "JO01"}, {"grid_squares", "true"}, {"band", "15"}, {"date", "12-21"}},
         {"map", "PM95", "--ssn", "20", "--hour", "2", "--size", "500x300", "--projection", "world", "--mark", "JO01",
          "--grid-squares", "--band", "15", "--date", "12-21"}},
        {"/api/map.svg", {{"ssn", "100"}, {"hour", "0"}, {"size", "300x200"}, {"mark", "all"}},
         {"map", "--ssn", "100", "--hour", "0", "--size", "300x200", "--mark", "all"}},
    };
    for (const Case& c : cases) {
        const std::string extension = std::string(c.path).substr(std::string(c.path).find('.') + 1);
        SCOPED_TRACE(c.path);
        const server::ApiReply reply = ask(c.path, c.parameters);
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.contentType, extension == "png" ? "image/png" : "image/svg+xml; charset=utf-8");
        EXPECT_EQ(withoutSurfaceNumbers(reply.body), withoutSurfaceNumbers(plotted(c.commandLine, extension)));
    }
}

// What the command line refuses the page refuses with the same message, in
// the page's words: its fields' names in place of the options'.
TEST_F(PageApiTest, ARefusedParameterGivesTheCommandLinesMessageInThePagesWords) {
    struct Case {
        const char* path;
        Parameters parameters;
        std::vector<const char*> commandLine;
        const char* message;
    };
    const Case cases[] = {
        {"/api/path", {{"to", "JO01"}, {"ssn", "abc"}}, {"path", "JO01", "--ssn", "abc"}, "SSN \"abc\": not a number"},
        {"/api/path", {{"to", "JO01"}, {"ssn", "100"}, {"date", "2-30"}}, {"path", "JO01", "--ssn", "100", "--date", "2-30"},
         "Date \"2-30\": the day must be 1 to 29"},
        {"/api/path", {{"to", "XX99"}, {"ssn", "100"}}, {"path", "XX99", "--ssn", "100"}, "TO \"XX99\""},
        {"/api/path", {{"to", "JO01"}}, {"path", "JO01"}, "the solar activity is missing: give SSN N or SFI F"},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"sfi", "70"}}, {"path", "JO01", "--ssn", "1", "--sfi", "70"},
         "SSN and SFI: give one of them"},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"size", "9x9"}}, {"path", "JO01", "--ssn", "1", "--size", "9x9"},
         "Size \"9x9\""},
        // A value that looks like an option is still the location it is given as.
        {"/api/path", {{"to", "-5"}, {"ssn", "1"}}, {"path", "--ssn", "1", "--", "-5"}, "TO \"-5\""},
        {"/api/path", {{"to", "--plot=/x"}, {"ssn", "1"}}, {"path", "--ssn", "1", "--", "--plot=/x"}, "TO \"--plot=/x\""},
        // FROM without TO is not taken for TO.
        {"/api/path", {{"from", "JO01"}, {"ssn", "1"}}, {"path", "--ssn", "1"}, "TO is missing"},
        {"/api/map.png", {{"from", "ZZ99"}, {"sfi", "150"}, {"hour", "11"}}, {"map", "ZZ99", "--sfi", "150", "--hour", "11"},
         "FROM \"ZZ99\""},
        {"/api/map", {{"ssn", "1"}, {"hour", "24"}}, {"map", "--ssn", "1", "--hour", "24"}, "Hour \"24\""},
        {"/api/map", {{"ssn", "1"}, {"step", "7"}}, {"map", "--ssn", "1", "--step", "7"}, "Step \"7\""},
        {"/api/map", {{"ssn", "1"}, {"band", "11m"}}, {"map", "--ssn", "1", "--band", "11m"}, "Band \"11m\""},
        {"/api/map.png", {{"ssn", "1"}, {"projection", "flat"}}, {"map", "--ssn", "1", "--projection", "flat"},
         "Projection \"flat\""},
        {"/api/map.png", {{"ssn", "1"}, {"mark", "nowhere"}}, {"map", "--ssn", "1", "--mark", "nowhere"}, "Mark \"nowhere\""},
        {"/api/month", {{"to", "3"}, {"ssn", "1"}, {"month", "13"}}, {"month", "3", "--ssn", "1", "--month", "13"},
         "Month \"13\""},
        {"/api/month", {{"to", "3"}, {"ssn", "1"}, {"band", "11"}}, {"month", "3", "--ssn", "1", "--band", "11"},
         "Band \"11\""},
        {"/api/year", {{"to", "3"}, {"ssn", "1"}, {"day", "30"}}, {"year", "3", "--ssn", "1", "--day", "30"}, "Day \"30\""},
        {"/api/bands", {{"to", "3"}, {"ssn", "1"}, {"bands", "7"}}, {"bands", "3", "--ssn", "1", "--bands", "7"},
         "Bands \"7\""},
        {"/api/sheet", {{"ssn", "1"}, {"flag", "x"}}, {"sheet", "--ssn", "1", "--flag", "x"}, "Flag \"x\""},
        {"/api/sheet", {{"ssn", "1"}, {"tz", "5"}}, {"sheet", "--ssn", "1", "--tz", "5"}, "Time zone \"5\""},
        {"/api/path", {{"to", "3"}, {"ssn", "1"}, {"both", "1"}, {"long_path", "1"}},
         {"path", "3", "--ssn", "1", "--both", "--long-path"}, "Long path and Both paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto expected = runCommandLine(c.commandLine, context);
        ASSERT_EQ(expected.status, 2);
        const server::ApiReply reply = ask(c.path, c.parameters);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        const std::string message = errorOf(reply);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        // The command line's message, said in the page's words.
        std::string commandLine = commandLineMessage(expected.err);
        commandLine = commandLine.substr(0, commandLine.find(" (see 'tarvelo"));
        EXPECT_EQ(message, inPageWords(commandLine));
    }
}

TEST_F(PageApiTest, WhatNoCommandLineTakesIsRefused) {
    struct Case {
        const char* path;
        Parameters parameters;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"colour", "red"}}, 400, "unknown parameter \"colour\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"format", "csv"}}, 400, "unknown parameter \"format\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"plot", "/tmp/x.png"}}, 400, "unknown parameter \"plot\""},
        {"/api/sheet", {{"ssn", "1"}, {"to_file", "/etc/passwd"}}, 400, "unknown parameter \"to_file\""},
        {"/api/sheet", {{"ssn", "1"}, {"to", "JO01"}}, 400, "unknown parameter \"to\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"hour", "3"}}, 400, "unknown parameter \"hour\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"fot", "maybe"}}, 400, "FOT \"maybe\": give true or false"},
        {"/api/stations", {{"x", "1"}}, 400, "unknown parameter \"x\""},
        {"/api/solar", {{"ssn", "1"}}, 400, "unknown parameter \"ssn\""},
        {"/api/config", {}, 404, "no such address: /api/config"},
        {"/api/serve", {}, 404, "no such address: /api/serve"},
        {"/api/path.pdf", {{"to", "JO01"}, {"ssn", "1"}}, 404, "no such address: /api/path.pdf"},
        // Each parameter once, whole, and without NUL.
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"ssn", "1"}}, 400, "SSN is given more than once"},
        {"/api/map/point", {{"x", "1"}, {"y", "1"}, {"x", "2"}}, 400, "x is given more than once"},
        {"/api/path", {{"to", std::string("1\0x", 3)}, {"ssn", "1"}}, 400, "To: the value holds a NUL character"},
        {"/api/path", {{"to", "JO01"}, {std::string("ssn\0", 4), "1"}}, 400, "the name of parameter 2"},
        {"/api/sheet", {{"from\x1dJO01", ""}, {"ssn", "1"}}, 400, "the name of parameter 1 is not UTF-8 text without control"},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"fot", "\x1b[2J"}}, 400, "FOT \"\\x1b[2J\": give true or false"},
        {"/api/%\bf", {}, 404, "no such address: /api/%\\x08f"},
        {"/api/path", {{"to", "JO01"}, {"ssn", ""}}, 400, "SSN: the value is empty"},
        // Not UTF-8, anywhere.
        {"/api/map/point", {{"x", "\xff"}, {"y", "1"}}, 400, "x: the value is not UTF-8 text"},
        {"/api/path", {{"\xff", "1"}}, 400, "the name of parameter 1 is not UTF-8"},
        {"/api/\xff", {}, 400, "the address is not UTF-8 text"},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"fot", "\xff"}}, 400, "FOT: the value is not UTF-8 text"},
        // The page's pictures have a largest size.
        {"/api/map.png", {{"ssn", "1"}, {"hour", "1"}, {"size", "8000x8000"}}, 400,
         "Size \"8000x8000\": at most 4096x4096"},
        {"/api/map/point", {{"x", "1"}, {"y", "1"}, {"size", "5000x300"}}, 400, "Size \"5000x300\": at most 4096x4096"},
        {"/api/map", {{"ssn", "1"}, {"hour", "all"}, {"step", "0.5"}}, 400, "Step 0.5 and Hour all: 6220800 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const server::ApiReply reply = ask(c.path, c.parameters);
        EXPECT_EQ(reply.status, c.status);
        const std::string message = errorOf(reply);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(message.find("--"), std::string::npos) << message;
    }
}

TEST_F(PageApiTest, APlaceOnTheMapPictureIsThePointItShows) {
    // The azimuthal map's frame is centred on FROM: its middle pixel is FROM.
    MapPicture map{};
    map.from = Site{"", 51.5f, -1.0f};
    const MapFrame frame = mapFrame(map, PictureSize{800, 600});
    const std::string x = std::to_string(frame.left + frame.width / 2.0);
    const std::string y = std::to_string(frame.top + frame.height / 2.0);
    const server::ApiReply centre = ask("/api/map/point", {{"x", x}, {"y", y}, {"from", "JO01"}, {"size", "800x600"}});
    ASSERT_EQ(centre.status, 200) << centre.body;
    const nlohmann::json point = nlohmann::json::parse(centre.body);
    EXPECT_NEAR(point["lat"].get<double>(), 51.5, 0.5);
    EXPECT_NEAR(point["lon"].get<double>(), 1.0, 0.5);
    EXPECT_EQ(point["locator"], "JO01mm");

    EXPECT_EQ(ask("/api/map/point", {{"x", "0"}, {"y", "0"}}).status, 404);  // a corner, off the round map
    EXPECT_EQ(errorOf(ask("/api/map/point", {{"x", "1"}, {"y", "1"}, {"projection", "flat"}})),
              "Projection \"flat\": the projection must be azimuthal or world");
    EXPECT_EQ(ask("/api/map/point", {{"x", "1"}, {"y", "1"}, {"hour", "3"}}).status, 400);
    EXPECT_EQ(ask("/api/map/point", {{"x", "left"}, {"y", "1"}}).status, 400);
}

// The page starts from the solar activity that the commands take when none
// is given, and must ask for one when there is none.
TEST_F(PageApiTest, TheSolarActivityToStartFromIsTheConfigurations) {
    const server::ApiReply none = ask("/api/solar", {});
    EXPECT_EQ(none.status, 200);
    EXPECT_TRUE(nlohmann::json::parse(none.body)["solar"].is_null()) << none.body;

    const std::string configuration = folder + "/tarvelo.toml";
    std::ofstream(configuration) << "[solar]\nssn = 42\n";
    context.configLookup = findConfigFile(configuration, context.environment);
    start();
    EXPECT_EQ(nlohmann::json::parse(ask("/api/solar", {}).body)["solar"]["ssn"], 42.0);
}

TEST_F(PageApiTest, StationsAreTheHomeAndTheDestinationsWithLocators) {
    const server::ApiReply reply = ask("/api/stations", {});
    EXPECT_EQ(reply.status, 200);
    const nlohmann::json stations = nlohmann::json::parse(reply.body);
    EXPECT_EQ(stations["home"]["name"], "Minneapolis");
    EXPECT_EQ(stations["home"]["locator"], "EN35gb");
    EXPECT_EQ(stations["home"]["lon"], -93.42);
    ASSERT_EQ(stations["destinations"].size(), builtInStations().destinations.size());
    EXPECT_EQ(stations["destinations"][0]["number"], 1);
    EXPECT_EQ(stations["destinations"][0]["locator"], "FM28ma");
}

// A kept map is the one its whole question resolves to: asked again in
// another order it is the same, and another date, or the month that the
// clock moved to, is another picture. Each answer is the command line's.
TEST_F(PageApiTest, TheMapCacheKeepsEachResolvedQuestionApart) {
    maps = std::make_unique<PictureCache>();
    start();
    const auto expectCommandLines = [&](const Parameters& parameters, const std::vector<std::string>& commandLine) {
        const server::ApiReply reply = ask("/api/map.png", parameters);
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.body, plotted(commandLine, "png"));
    };
    const std::vector<std::string> june = {"map", "--ssn", "90", "--hour", "7", "--size", "300x200", "--date", "6-21"};
    expectCommandLines({{"ssn", "90"}, {"hour", "7"}, {"size", "300x200"}, {"date", "6-21"}}, june);
    const std::size_t one = maps->bytes();
    EXPECT_GT(one, 0u);
    expectCommandLines({{"date", "6-21"}, {"size", "300x200"}, {"hour", "7"}, {"ssn", "90"}}, june);
    EXPECT_EQ(maps->bytes(), one) << "the same question in another order was drawn again";
    // Today is 6-21: the same question without its date is the same picture.
    expectCommandLines({{"ssn", "90"}, {"hour", "7"}, {"size", "300x200"}}, june);
    EXPECT_EQ(maps->bytes(), one);

    expectCommandLines({{"ssn", "90"}, {"hour", "7"}, {"size", "300x200"}, {"date", "12-21"}},
                       {"map", "--ssn", "90", "--hour", "7", "--size", "300x200", "--date", "12-21"});
    EXPECT_GT(maps->bytes(), one);
    today = CaseDate{7.0f, 21.0f};
    expectCommandLines({{"ssn", "90"}, {"hour", "7"}, {"size", "300x200"}},
                       {"map", "--ssn", "90", "--hour", "7", "--size", "300x200", "--date", "7-21"});
}

// The configuration and its solar files are read once, at the start: an
// edit afterwards changes no answer, and no request reads a file.
TEST_F(PageApiTest, NoRequestReadsAFile) {
    const std::string configuration = folder + "/tarvelo.toml";
    std::filesystem::copy_file(kData + "/predicted-solar-cycle.json", folder + "/solar.json");
    std::ofstream(configuration) << "[home]\nname = \"Boston\"\nlocation = \"FN42\"\n[solar]\nfiles = [\"solar.json\"]\n";
    int reads = 0;
    context.readFile = [&reads](const std::string& what, const std::string& path, const std::string& content) {
        ++reads;
        return readInputFile(what, path, content);
    };
    const testing::Outcome configured =
        runCommandLineOf({"path", "JO01", "--date", "2027-03-15", "--format=json", "--config", configuration}, context);
    ASSERT_EQ(configured.status, 0) << configured.err;
    context.configLookup = findConfigFile(configuration, context.environment);
    reads = 0;
    start();
    EXPECT_EQ(reads, 2) << "the configuration and its solar file, once each";
    std::ofstream(configuration) << "[home]\nname = \"Changed\"\nlocation = \"JO01\"\n";
    std::filesystem::remove(folder + "/solar.json");
    reads = 0;
    EXPECT_EQ(nlohmann::json::parse(ask("/api/stations", {}).body)["home"]["name"], "Boston");
    // The page starts from the configuration's solar activity for this month.
    const nlohmann::json solar = nlohmann::json::parse(ask("/api/solar", {}).body)["solar"];
    EXPECT_EQ(solar["source"], "predicted");
    EXPECT_EQ(solar["month"].get<std::string>().substr(4), "-06");
    const server::ApiReply path = ask("/api/path", {{"to", "JO01"}, {"date", "2027-03-15"}});
    EXPECT_EQ(path.status, 200) << path.body;
    EXPECT_EQ(path.body, configured.out);
    EXPECT_EQ(reads, 0);
}

// The configuration's [solar] sfi answers what the page leaves out.
TEST_F(PageApiTest, TheConfigurationsSolarNumberIsThePagesDefault) {
    const std::string configuration = folder + "/tarvelo.toml";
    std::ofstream(configuration) << "[solar]\nsfi = 150\n";
    context.configLookup = findConfigFile(configuration, context.environment);
    start();
    const server::ApiReply path = ask("/api/path", {{"to", "JO01"}, {"date", "3-15"}});
    EXPECT_EQ(path.status, 200) << path.body;
    context.configLookup = {};
    EXPECT_EQ(path.body, runCommandLineOf({"path", "JO01", "--date", "3-15", "--sfi", "150", "--format=json"}, context).out);
}

}  // namespace
}  // namespace tarvelo
