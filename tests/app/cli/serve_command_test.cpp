// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/serve_command.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <nlohmann/json.hpp>

#include "app/cli/command_line_run.hpp"
#include "app/pictures/map_picture.hpp"

namespace tarvelo {
namespace {

using testing::runCommandLine;

class PageApiTest : public ::testing::Test {
protected:
    PageApiTest() {
        context.today = [] { return CaseDate{6.0f, 21.0f}; };
        char pattern[] = "/tmp/tarvelo-api-test-XXXXXX";
        folder = ::mkdtemp(pattern);
        setting = PageApiSetting{[this](const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
                                     std::vector<const char*> words;
                                     for (const std::string& word : arguments) words.push_back(word.c_str());
                                     return *handleCommandLine(static_cast<int>(words.size()), words.data(), out,
                                                               err, context)
                                                 .exitStatus;
                                 },
                                 [] { return builtInStations(); }, "", folder};
    }
    ~PageApiTest() override { std::filesystem::remove_all(folder); }

    server::ApiReply ask(const std::string& path, std::vector<std::pair<std::string, std::string>> parameters) {
        return answerPageApi({path, std::move(parameters)}, setting);
    }

    CommandContext context;
    std::string folder;
    PageApiSetting setting;
};

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Cairo numbers the surfaces of an SVG by how many the process has made.
std::string withoutSurfaceNumbers(const std::string& picture) {
    return std::regex_replace(picture, std::regex("surface[0-9]+"), "surface");
}

std::string errorOf(const server::ApiReply& reply) {
    return nlohmann::json::parse(reply.body).at("error").get<std::string>();
}

// The message the command line prints, without "tarvelo: " or "tarvelo COMMAND: ".
std::string commandLineMessage(const std::string& err) {
    const std::string line = err.substr(0, err.find('\n'));
    return line.substr(line.find(": ") + 2);
}

TEST_F(PageApiTest, EachAddressAnswersWhatItsCommandLineWrites) {
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, std::string>> parameters;
        std::vector<const char*> commandLine;
    };
    const Case cases[] = {
        {"/api/path", {{"to", "JO01"}, {"ssn", "100"}}, {"path", "JO01", "--ssn", "100"}},
        {"/api/path",
         {{"from", "FN31pr"}, {"to", "5"}, {"sfi", "150"}, {"date", "12-24"}, {"fot", "true"}, {"tz", "-05:00"}},
         {"path", "FN31pr", "5", "--sfi", "150", "--date", "12-24", "--fot", "--tz", "-05:00"}},
        {"/api/bands", {{"to", "JO01"}, {"ssn", "20"}, {"bands", "20,15"}, {"fot", "false"}},
         {"bands", "JO01", "--ssn", "20", "--bands", "20,15"}},
        {"/api/sheet", {{"ssn", "100"}, {"flag", "14"}}, {"sheet", "--ssn", "100", "--flag", "14"}},
        {"/api/path", {{"to", "PM95"}, {"ssn", "100"}, {"long_path", "true"}}, {"path", "PM95", "--ssn", "100", "--long-path"}},
        {"/api/sheet", {{"from", "JO01"}, {"ssn", "100"}}, {"sheet", "JO01", "--ssn", "100"}},
        {"/api/month", {{"to", "3"}, {"month", "10"}, {"ssn", "80"}}, {"month", "3", "--month", "10", "--ssn", "80"}},
        {"/api/year", {{"to", "PM95"}, {"day", "1"}, {"ssn", "80"}}, {"year", "PM95", "--day", "1", "--ssn", "80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.front());
        std::vector<const char*> json = c.commandLine;
        json.push_back("--format=json");
        const auto expected = runCommandLine(json, context);
        ASSERT_EQ(expected.status, 0) << expected.err;
        const server::ApiReply reply = ask(c.path, c.parameters);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        EXPECT_EQ(reply.body, expected.out);
    }
}

TEST_F(PageApiTest, PicturesAreThoseOfPlot) {
    for (const char* extension : {"svg", "png"}) {
        SCOPED_TRACE(extension);
        const std::string file = folder + "/expected." + extension;
        const std::string plot = "--plot=" + file;
        ASSERT_EQ(runCommandLine({"bands", "JO01", "--ssn", "100", "--size", "600x400", plot.c_str()}, context).status, 0);
        const server::ApiReply reply =
            ask(std::string("/api/bands.") + extension, {{"to", "JO01"}, {"ssn", "100"}, {"size", "600x400"}});
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, extension == std::string("png") ? "image/png" : "image/svg+xml; charset=utf-8");
        EXPECT_EQ(withoutSurfaceNumbers(reply.body), withoutSurfaceNumbers(fileBytes(file)));
    }
    // The pictures' files are gone once sent.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST_F(PageApiTest, ARefusedParameterGivesTheCommandLinesMessage) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> parameters;
        std::vector<const char*> commandLine;
    };
    const Case cases[] = {
        {{{"to", "JO01"}, {"ssn", "abc"}}, {"path", "JO01", "--ssn", "abc"}},
        {{{"to", "JO01"}, {"ssn", "100"}, {"date", "2-30"}}, {"path", "JO01", "--ssn", "100", "--date", "2-30"}},
        {{{"to", "XX99"}, {"ssn", "100"}}, {"path", "XX99", "--ssn", "100"}},
        {{{"to", "JO01"}}, {"path", "JO01"}},
        {{{"to", "JO01"}, {"ssn", "1"}, {"sfi", "70"}}, {"path", "JO01", "--ssn", "1", "--sfi", "70"}},
        {{{"to", "JO01"}, {"ssn", "1"}, {"ssn", "2"}}, {"path", "JO01", "--ssn=1", "--ssn=2"}},
        {{{"to", "JO01"}, {"ssn", "1"}, {"size", "9x9"}}, {"path", "JO01", "--ssn", "1", "--size", "9x9"}},
        // A value that looks like an option is still the location it is given as.
        {{{"to", "-5"}, {"ssn", "1"}}, {"path", "--ssn", "1", "--", "-5"}},
        // FROM without TO is not taken for TO.
        {{{"from", "JO01"}, {"ssn", "1"}}, {"path", "--ssn", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine.back());
        const auto expected = runCommandLine(c.commandLine, context);
        ASSERT_EQ(expected.status, 2);
        const server::ApiReply reply = ask("/api/path", c.parameters);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        EXPECT_EQ(errorOf(reply), commandLineMessage(expected.err));
    }
}

TEST_F(PageApiTest, WhatNoCommandLineTakesIsRefused) {
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, std::string>> parameters;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"colour", "red"}}, 400, "unknown parameter \"colour\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"format", "csv"}}, 400, "unknown parameter \"format\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"plot", "/tmp/x.png"}}, 400, "unknown parameter \"plot\""},
        {"/api/sheet", {{"ssn", "1"}, {"to_file", "/etc/passwd"}}, 400, "unknown parameter \"to_file\""},
        {"/api/path", {{"to", "JO01"}, {"ssn", "1"}, {"fot", "maybe"}}, 400, "fot \"maybe\": give true or false"},
        {"/api/stations", {{"x", "1"}}, 400, "unknown parameter \"x\""},
        {"/api/config", {}, 404, "no such address: /api/config"},
        {"/api/path.pdf", {{"to", "JO01"}, {"ssn", "1"}}, 404, "no such address: /api/path.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const server::ApiReply reply = ask(c.path, c.parameters);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(errorOf(reply).rfind(c.message, 0), 0u) << errorOf(reply);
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
    const auto expected = runCommandLine({"map", "--ssn", "1", "--projection", "flat"}, context);
    EXPECT_EQ(errorOf(ask("/api/map/point", {{"x", "1"}, {"y", "1"}, {"projection", "flat"}})),
              commandLineMessage(expected.err));
    EXPECT_EQ(ask("/api/map/point", {{"x", "1"}, {"y", "1"}, {"hour", "3"}}).status, 400);
    EXPECT_EQ(ask("/api/map/point", {{"x", "left"}, {"y", "1"}}).status, 400);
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

}  // namespace
}  // namespace tarvelo
