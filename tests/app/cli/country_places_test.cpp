// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

const std::string kCountries = std::string(TARVELO_APP_DATA_DIR) + "/country-file.dat";

CommandContext fixedContext() {
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.clock = [] { return UtcClock{2027, 12}; };
    return context;
}

Outcome run(const std::vector<std::string>& args, const CommandContext& context = fixedContext()) {
    return testing::runCommandLineOf(args, context);
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A country is its entity's position (or its prefix's own): every command
// that takes a place answers for dx:PREFIX as for those coordinates.
TEST(CountryPlaces, EveryCommandTakesAPrefixAsItsPlace) {
    struct Case {
        std::vector<std::string> country;
        std::vector<std::string> coordinates;
    };
    const std::vector<std::string> common{"--ssn", "100", "--format", "csv", "--cty", kCountries};
    const Case cases[] = {
        {{"path", "FN31", "dx:JA1ABC"}, {"path", "FN31", "36.4N,138.38E"}},
        {{"path", "dx:vk6", "FN31"}, {"path", "31.95S,115.86E", "FN31"}},
        {{"bands", "dx:DL", "dx:JA"}, {"bands", "51N,10E", "36.4N,138.38E"}},
        {{"month", "FN31", "dx:JA", "--month", "3"}, {"month", "FN31", "36.4N,138.38E", "--month", "3"}},
        {{"year", "FN31", "dx:JA1XYZ/P"}, {"year", "FN31", "43.06N,141.35E"}},
        {{"sheet", "dx:JA"}, {"sheet", "36.4N,138.38E"}},
        {{"map", "dx:JA", "--step", "10"}, {"map", "36.4N,138.38E", "--step", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country[0] + " " + c.country[1]);
        const Outcome country = run(with(c.country, common));
        const Outcome coordinates = run(with(c.coordinates, common));
        ASSERT_EQ(country.status, 0) << country.err;
        EXPECT_EQ(country.out, coordinates.out);
        EXPECT_EQ(country.err, "");
    }
    const Outcome marked = run({"map", "FN31", "--mark", "dx:JA", "--ssn", "100", "--cty",
                                kCountries, "--step", "10", "--format", "csv", "-o", "/dev/null"});
    EXPECT_EQ(marked.status, 0) << marked.err;
    // The label of a country target is its entity's name.
    const Outcome openings = run({"openings", "FN31", "dx:JA", "--band", "20", "--ssn", "100", "--format", "csv",
                                  "--cty", kCountries, "--date", "2027-01-05", "--days", "1"});
    ASSERT_EQ(openings.status, 0) << openings.err;
    EXPECT_NE(openings.out.find("\n\"Japan\",20m,2027-01-05,"), std::string::npos) << openings.out;
}

// JA stays the grid field in Antarctica; the note says how to ask for
// Japan, on standard error only, and only when a country file knows JA.
TEST(CountryPlaces, AFieldSpelledAsAPrefixIsNoted) {
    const std::vector<std::string> bands{"bands", "FN31", "JA", "--ssn", "100"};
    const Outcome plain = run(bands);
    const Outcome noted = run(with(bands, {"--cty", kCountries}));
    ASSERT_EQ(noted.status, 0) << noted.err;
    EXPECT_EQ(noted.out, plain.out);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(noted.err, "tarvelo: JA is the grid field JA (Antarctica); for Japan write dx:JA\n");
    const Outcome germany = run({"path", "dl", "FN31", "--ssn", "100", "--cty", kCountries, "--format", "csv"});
    EXPECT_EQ(germany.err,
              "tarvelo: DL is the grid field DL (centred on 25N,110W); for Fed. Rep. of Germany write dx:DL\n");
    // FN is no prefix of the file; a four-character locator is never noted.
    EXPECT_EQ(run({"path", "FN", "JA31", "--ssn", "100", "--cty", kCountries, "--format", "csv"}).err, "");
}

class ScratchFolder {
public:
    ScratchFolder()
        : path_(fs::temp_directory_path() / ("tarvelo-cty-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

private:
    fs::path path_;
};

TEST(CountryPlaces, TheFileIsFoundAsTheOtherFilesAre) {
    const ScratchFolder folder;
    fs::create_directories(folder / "places");
    fs::copy_file(kCountries, folder / "places/cty.dat");
    folder.write("config.toml", "[places]\ncty = \"places/cty.dat\"\n");
    const std::vector<std::string> path{"path", "FN31", "dx:VK", "--ssn", "100", "--format", "csv"};
    const Outcome configured = run(with({"--config", folder / "config.toml"}, path));
    EXPECT_EQ(configured.status, 0) << configured.err;
    // Without --cty or [places], the usual places, the data folder first.
    CommandContext context = fixedContext();
    context.environment.xdgDataHome = folder / "data";
    fs::create_directories(folder / "data/tarvelo");
    fs::copy_file(kCountries, folder / "data/tarvelo/cty.dat");
    const Outcome usual = run(path, context);
    EXPECT_EQ(usual.status, 0) << usual.err;
    EXPECT_EQ(usual.out, configured.out);
    // A destination list's entries take dx: too, with or without a label.
    folder.write("list.txt", "dx:JA Tokyo, maybe\ndx:vk6\n");
    const Outcome sheet = run({"sheet", "FN31", "--to-file", folder / "list.txt", "--ssn", "100", "--format", "json",
                               "--cty", kCountries});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("\"dest\": \"Tokyo, maybe\""), std::string::npos) << sheet.out;
    EXPECT_NE(sheet.out.find("\"dest\": \"Australia\""), std::string::npos) << sheet.out;
    const Outcome shown = run({"--config", folder / "config.toml", "config", "show"});
    EXPECT_NE(shown.out.find("[places]\ncty = \"places/cty.dat\"\n"), std::string::npos) << shown.out;
}

TEST(CountryPlaces, Refusals) {
    const ScratchFolder folder;
    folder.write("broken.dat", "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,JB,\n");
    folder.write("large.dat", std::string((1 << 20) + 1, ' '));
    folder.write("config.toml", "[places]\ncty = 5\n");
    CommandContext nowhere = fixedContext();
    nowhere.environment.xdgDataHome = folder / "empty";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--cty", kCountries, "path", "dx:QQ"}, "TO \"dx:QQ\": no entity of " + kCountries + " has the prefix QQ"},
        {{"--cty", kCountries, "path", "dx:"}, "TO \"dx:\": give a prefix or call after dx:"},
        {{"--cty", kCountries, "path", "dx:JA 1"}, "TO \"dx:JA 1\": a prefix or call is letters, digits and /"},
        {{"--cty", folder / "none.dat", "path", "dx:JA"}, "--cty \"" + folder / "none.dat" + "\": cannot read"},
        {{"--cty", folder / "", "path", "dx:JA"}, "--cty \"" + folder / "" + "\": "},
        {{"--cty", folder / "broken.dat", "path", "dx:JA"},
         folder / "broken.dat" + ":1: the prefixes of \"Japan\" end without ';'"},
        {{"--cty", folder / "large.dat", "path", "dx:JA"}, "over 1 MiB"},
        {{"path", "dx:JA"}, "dx: needs a country file (cty.dat): give --cty FILE or [places] cty in the "
                            "configuration; none is in " + folder / "empty/tarvelo/cty.dat"},
        {{"--config", folder / "config.toml", "path", "dx:JA"}, "places.cty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome result = run(with(c.args, {"--ssn", "100"}), nowhere);
        EXPECT_EQ(result.status, kExitUsage) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace tarvelo
