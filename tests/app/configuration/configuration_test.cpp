// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/configuration.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

void expectSameStations(const Stations& actual, const Stations& expected) {
    EXPECT_EQ(actual.home.name, expected.home.name);
    EXPECT_EQ(actual.home.title, expected.home.title);
    EXPECT_EQ(actual.home.latitude, expected.home.latitude);
    EXPECT_EQ(actual.home.longitude, expected.home.longitude);
    ASSERT_EQ(actual.destinations.size(), expected.destinations.size());
    for (std::size_t i = 0; i < expected.destinations.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(actual.destinations[i].menuText, expected.destinations[i].menuText);
        EXPECT_EQ(actual.destinations[i].label, expected.destinations[i].label);
        EXPECT_EQ(actual.destinations[i].latitude, expected.destinations[i].latitude);
        EXPECT_EQ(actual.destinations[i].longitude, expected.destinations[i].longitude);
    }
}

std::string errorOf(std::string_view text) {
    try {
        parseConfiguration(text, "my.toml");
    } catch (const UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

constexpr std::string_view kBoston = R"toml([home]
name = "Boston"
title = "Boston, Mass."
location = "fn42"

[[destination]]
menu = "Japan (Tokyo)"
location = "35.68N,139.69E"

[[destination]]
menu = "Chile \"Santiago\" \\ South"
label = "Santiago"
location = "33.45S, 70.67W"
)toml";

TEST(Configuration, TextsAndLocationsBecomeWhatTheScreenShows) {
    const Stations stations = parseConfiguration(kBoston, "boston.toml");
    // A locator stands for the centre of its square; east and south are negative.
    expectSameStations(stations, Stations{HomeStation{"Boston", "Boston, Mass.", 42.5f, 71.0f},
                                          {Destination{"Japan (Tokyo)", "Japan (Tokyo)", 35.68f, -139.69f},
                                           Destination{"Chile \"Santiago\" \\ South", "Santiago", -33.45f,
                                                       70.67f}}});
}

// A destination's locator is read as the command line reads it: its square's
// centre to a thousandth of a degree, which the menu's report header holds.
TEST(Configuration, ALocatorIsItsSquaresCentreToAThousandthOfADegree) {
    const Stations stations = parseConfiguration("[[destination]]\nmenu = \"NYC\"\nlocation = \"FN30as\"\n", "f");
    ASSERT_FALSE(stations.destinations.empty());
    EXPECT_EQ(stations.destinations.front().latitude, 40.771f);
    EXPECT_EQ(stations.destinations.front().longitude, 73.958f);
}

TEST(Configuration, LeftOutPartsKeepTheBuiltInOnes) {
    const Stations builtIn = builtInStations();
    Stations onlyHome = parseConfiguration("[home]\nname = \"Boston\"\nlocation = \"FN42\"\n", "f");
    EXPECT_EQ(onlyHome.home.title, "Boston") << "the title defaults to the name";
    onlyHome.home = builtIn.home;
    expectSameStations(onlyHome, builtIn);

    Stations onlyDestinations = parseConfiguration("[[destination]]\nmenu = \"Japan\"\nlocation = \"PM95\"\n", "f");
    ASSERT_EQ(onlyDestinations.destinations.size(), 1u);
    onlyDestinations.destinations = builtIn.destinations;
    expectSameStations(onlyDestinations, builtIn);

    expectSameStations(parseConfiguration("# nothing but a comment\n", "f"), builtIn);
}

TEST(Configuration, WhatIsShownReadsBackToTheSameStations) {
    // Degrees so small that the shortest decimal would take an exponent.
    const std::string text = std::string(kBoston) + "[[destination]]\nmenu = \"Null Island\"\n"
                                                    "location = \"0.0001N,0.00001W\"\n";
    const Configuration loaded{parseConfiguration(text, "boston.toml"), "boston.toml"};
    const std::string shown = configurationText(loaded, ConfigLookup{"boston.toml", true});
    EXPECT_TRUE(shown.starts_with("# The configuration in force, read from boston.toml.\n")) << shown;
    expectSameStations(parseConfiguration(shown, "shown.toml"), loaded.stations);

    // A file name that the comment cannot hold as it is: a line break, a
    // control character and a byte that is not UTF-8; UTF-8 stays.
    const Configuration oddName{loaded.stations, "a\nb\x7f\xe9 caf\xc3\xa9.toml"};
    const std::string oddShown = configurationText(oddName, ConfigLookup{oddName.file, true});
    EXPECT_TRUE(oddShown.starts_with("# The configuration in force, read from a?b?? caf??.toml.\n")) << oddShown;
    expectSameStations(parseConfiguration(oddShown, "shown.toml"), loaded.stations);
    // The solar files as written, home folder and all.
    const Configuration solar = parseConfigurationFile("[solar]\nfiles = [\"~/p.json\", \"caf\xc3\xa9/o.json\"]\n", "s.toml");
    const std::string solarShown = configurationText(solar, ConfigLookup{"s.toml", true});
    EXPECT_TRUE(solarShown.ends_with("\n[solar]\nfiles = [\"~/p.json\", \"caf\xc3\xa9/o.json\"]\n")) << solarShown;
    EXPECT_EQ(parseConfigurationFile(solarShown, "shown.toml").solarFiles, solar.solarFiles);
    EXPECT_EQ(configurationText(loaded, ConfigLookup{"boston.toml", true}).find("[solar]"), std::string::npos);
    const Configuration utf8Name{loaded.stations, "caf\xc3\xa9.toml"};
    EXPECT_TRUE(configurationText(utf8Name, ConfigLookup{utf8Name.file, true})
                    .starts_with("# The configuration in force, read from caf\xc3\xa9.toml.\n"));
}

TEST(Configuration, TheStarterFileHoldsTheBuiltInValues) {
    expectSameStations(parseConfiguration(starterFile(), "starter.toml"), builtInStations());
    EXPECT_NE(starterFile().find("\n# "), std::string::npos) << "the keys are explained";
    // The solar activity is there to be switched on, in each of its forms.
    EXPECT_NE(starterFile().find("\n# [solar]\n# sfi = 150\n# ssn = 100\n# files = ["), std::string::npos);
    const Configuration starter = parseConfigurationFile(starterFile(), "starter.toml");
    EXPECT_TRUE(starter.solarFiles.empty());
    EXPECT_FALSE(starter.solarDefault);
    std::string withFlux = starterFile();
    for (const std::string line : {"[solar]", "sfi = 150"}) withFlux.replace(withFlux.find("# " + line), line.size() + 2, line);
    const Configuration flux = parseConfigurationFile(withFlux, "starter.toml");
    ASSERT_TRUE(flux.solarDefault);
    EXPECT_EQ(flux.solarDefault->measure, SolarMeasure::flux);
    EXPECT_EQ(flux.solarDefault->value, 150.0f);
}

// The number is the float nearest to the decimal written, as on the command
// line, and the configuration shown reads back to the same.
TEST(Configuration, SolarNumberAsWritten) {
    // The last case lies just above halfway between two floats, closer to
    // the halfway point than to any other double: read through the double,
    // it would round twice, to the float below.
    const std::pair<const char*, float> cases[] = {
        {"ssn = 104.96", 104.96f}, {"ssn = 0", 0.0f}, {"sfi = 1_50", 150.0f}, {"sfi = 245.000001 # high", 245.000001f},
        {"ssn = 1.00000005960464477550", 1.00000005960464477550f},
    };
    for (const auto& [line, value] : cases) {
        const Configuration configuration = parseConfigurationFile("[solar]\n" + std::string(line) + "\n", "s.toml");
        ASSERT_TRUE(configuration.solarDefault) << line;
        EXPECT_EQ(configuration.solarDefault->value, value) << line;
        const std::string shown = configurationText(configuration, ConfigLookup{"s.toml", true});
        const Configuration again = parseConfigurationFile(shown, "shown.toml");
        ASSERT_TRUE(again.solarDefault) << shown;
        EXPECT_EQ(again.solarDefault->value, value) << shown;
        EXPECT_EQ(again.solarDefault->measure, configuration.solarDefault->measure);
    }
}

TEST(Configuration, EachFaultNamesTheFileTheLineAndTheKey) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    const std::string sixteen = [] {
        std::string text;
        for (int i = 1; i <= 16; ++i)
            text += "[[destination]]\nmenu = \"D" + std::to_string(i) + "\"\nlocation = \"JO\"\n";
        return text;
    }();
    const Case cases[] = {
        {"[home\n", "my.toml:1: not TOML: Error while parsing table header: expected ']', saw '\\n'"},
        {"[home]\nname = \"B\"\nlocation = \"FN42\"\nnmae = \"C\"\n",
         "my.toml:4: home.nmae: unknown key; [home] takes name, title and location"},
        {"colour = 1\n", "my.toml:1: colour: unknown key; the file has a [home] table, [[destination]] tables, a [solar] table and a [places] table"},
        {"[solar]\nfiles = \"p.json\"\n",
         "my.toml:2: solar.files: must list one or two files in quotes, one predicted and one observed table: "
         "files = [\"...\", \"...\"]"},
        {"[solar]\nfiles = [\"a\", \"b\", \"c\"]\n",
         "my.toml:2: solar.files: must list one or two files in quotes, one predicted and one observed table: "
         "files = [\"...\", \"...\"]"},
        {"[solar]\nfiles = [\"a\", 5]\n",
         "my.toml:2: solar.files: each file is a path in quotes, as in \"~/solar/predicted.json\""},
        {"[solar]\nfiles = [\"a\\tb\"]\n", "my.toml:2: solar.files: a path has a control character"},
        {"[solar]\nfile = [\"a\"]\n", "my.toml:2: solar.file: unknown key; [solar] takes files, ssn or sfi"},
        {"[solar]\n", "my.toml:1: solar: empty; give files = [\"...\"], ssn = N or sfi = F"},
        {"[solar]\nssn = 50\nfiles = [\"a\"]\n", "my.toml:1: solar: give one of files, ssn and sfi, not both files and ssn"},
        {"[solar]\nssn = \"100\"\n", "my.toml:2: solar.ssn: must be a number, as in ssn = 100"},
        {"[solar]\nssn = -1\n", "my.toml:2: solar.ssn: the sunspot number must be 0 or more"},
        {"[solar]\nssn = nan\n", "my.toml:2: solar.ssn: the sunspot number must be 0 or more"},
        {"[solar]\nssn = inf\n", "my.toml:2: solar.ssn: the sunspot number must be 0 or more"},
        {"[solar]\nsfi = 64.9\n", "my.toml:2: solar.sfi: the flux must be 65 or more"},
        {"[[destination]]\nmenu = \"J\"\nlocation = \"PM95\"\nlable = \"x\"\n",
         "my.toml:4: destination[1].lable: unknown key; [[destination]] takes menu, label and location"},
        {"\n[home]\nname = \"B\"\n",
         "my.toml:2: home.location: missing; give a grid locator such as \"FN42\" or degrees such as "
         "\"42.36N,71.06W\""},
        {"[[destination]]\nlocation = \"PM95\"\n",
         "my.toml:1: destination[1].menu: missing; give the text shown after \"To \" in the menu"},
        {"[home]\nname = \"B\"\nlocation = \"FN4\"\n",
         "my.toml:3: home.location \"FN4\": not a grid locator, a latitude,longitude with N/S and E/W, a preset "
         "1-15 or home"},
        {"[home]\nname = \"B\"\nlocation = \"42.5N,71\"\n",
         "my.toml:3: home.location \"42.5N,71\": write the hemispheres as letters, as in 38N,75W: programs "
         "differ on whether east or west longitudes are negative"},
        {sixteen, "my.toml:46: destination: more than 15 destinations; menu entries 1 to 15 are all there is"},
        {"destination = []\n",
         "my.toml:1: destination: at least one destination is needed; leave the key out for the built-in ones"},
        {"home = \"Boston\"\n", "my.toml:1: home: must be a table: [home] with name, title and location"},
        {"[home]\nname = 5\n", "my.toml:2: home.name: must be a string in quotes, as in name = \"...\""},
        {"[home]\nname = \"Z\xc3\xbcrich\"\n",
         "my.toml:2: home.name: character 2 is not printable ASCII; only letters, digits, blanks and "
         "punctuation can be shown"},
        {"[home]\nname = \"A\\tB\"\n",
         "my.toml:2: home.name: character 2 is not printable ASCII; only letters, digits, blanks and "
         "punctuation can be shown"},
        {"[[destination]]\nmenu = \"  \"\n", "my.toml:2: destination[1].menu: must not be empty or only blanks"},
        // The menu text stands in for a label left out, and is named as such.
        {"[[destination]]\nmenu = \"Australia (Sydney, New South Wales)\"\nlocation = \"QF56\"\n",
         "my.toml:2: destination[1].menu: \"Australia (Sydney, New South Wales)\" is 35 characters; at most 34 fit "
         "as the receiver label of the report header (\"To <label>\" from column 43); or give a shorter label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorOf(c.text), c.message);
    }
}

// Each text's room follows from the columns where it is shown; one
// character more than the room is refused with the room in the message.
TEST(Configuration, TextsMustFitWhereTheScreenShowsThem) {
    const auto home = [](std::size_t nameLength, std::size_t titleLength) {
        return "[home]\nname = \"" + std::string(nameLength, 'n') + "\"\ntitle = \"" + std::string(titleLength, 't') +
               "\"\nlocation = \"FN42\"\n";
    };
    const auto destination = [](std::size_t menuLength, std::size_t labelLength) {
        return "[[destination]]\nmenu = \"" + std::string(menuLength, 'm') + "\"\nlabel = \"" +
               std::string(labelLength, 'l') + "\"\nlocation = \"PM95\"\n";
    };
    struct Case {
        std::string text;
        std::string_view refusedKey;  // empty when the file is accepted
        std::size_t most;
    };
    const Case cases[] = {
        // "From <name>" ends in column 41, a blank before the receiver's label.
        {home(36, 1) + destination(1, 1), "", 0},
        {home(37, 1) + destination(1, 1), "home.name", 36},
        // The built-in destinations stay, and their menu lines must fit too.
        {home(22, 1), "", 0},
        {home(23, 1), "home.name", 22},
        // "Initialization for <title>" ends in column 79.
        {home(1, 60), "", 0},
        {home(1, 61), "home.title", 60},
        // "From Minneapolis To <menu>" from column 15 to column 79.
        {destination(45, 1), "", 0},
        {destination(46, 1), "destination[1].menu", 45},
        // With a shorter home name the menu text has more room.
        {home(4, 1) + destination(52, 1), "", 0},
        {home(4, 1) + destination(53, 1), "destination[1].menu", 52},
        // "To <label> " from column 43, its blank in column 80 at most.
        {destination(1, 34), "", 0},
        {destination(1, 35), "destination[1].label", 34},
        // "From <name> To <label> " before the date, in 79 columns.
        {home(36, 1) + destination(1, 33), "", 0},
        {home(36, 1) + destination(1, 34), "destination[1].label", 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = errorOf(c.text);
        if (c.refusedKey.empty()) {
            EXPECT_EQ(message, "(accepted)");
            continue;
        }
        EXPECT_NE(message.find(": " + std::string(c.refusedKey) + ": \""), std::string::npos) << message;
        EXPECT_NE(message.find("; at most " + std::to_string(c.most) + " fit "), std::string::npos) << message;
    }
}

TEST(ConfigurationLookup, OptionThenVariableThenTheXdgFolder) {
    struct Case {
        std::optional<std::string> option;
        ConfigEnvironment environment;
        ConfigLookup expected;
    };
    const ConfigEnvironment all{"/env.toml", "/xdg", "/home/u"};
    const Case cases[] = {
        {"opt.toml", all, {"opt.toml", true}},
        {std::nullopt, all, {"/env.toml", true}},
        {std::nullopt, {std::nullopt, "/xdg", "/home/u"}, {"/xdg/tarvelo/config.toml", false}},
        {std::nullopt, {std::nullopt, std::nullopt, "/home/u"}, {"/home/u/.config/tarvelo/config.toml", false}},
        // A relative XDG_CONFIG_HOME is not a base folder.
        {std::nullopt, {std::nullopt, "xdg", "/home/u"}, {"/home/u/.config/tarvelo/config.toml", false}},
        {std::nullopt, {}, {"", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.path);
        const ConfigLookup lookup = findConfigFile(c.option, c.environment);
        EXPECT_EQ(lookup.path, c.expected.path);
        EXPECT_EQ(lookup.mustExist, c.expected.mustExist);
    }
}

class ConfigurationFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tarvelo-config-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string loadError(const ConfigLookup& lookup) {
        try {
            loadConfiguration(lookup);
        } catch (const UsageError& error) {
            return error.what();
        } catch (const SystemRefusal& error) {
            return std::string("(refused) ") + error.what();
        }
        return "(accepted)";
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(ConfigurationFiles, OnlyTheDefaultFileMayBeAbsent) {
    const std::string absent = (folder / "absent.toml").string();
    const Configuration configuration = loadConfiguration(ConfigLookup{absent, false});
    EXPECT_EQ(configuration.file, "");
    expectSameStations(configuration.stations, builtInStations());
    EXPECT_EQ(configurationText(configuration, ConfigLookup{absent, false}).substr(0, 50),
              "# The built-in configuration: there is no file " + absent.substr(0, 3));

    EXPECT_EQ(loadError(ConfigLookup{absent, true}),
              "(refused) " + absent + ": cannot read the configuration file: No such file or directory");
    EXPECT_EQ(loadError(ConfigLookup{folder.string(), false}),
              "(refused) " + folder.string() + ": cannot read the configuration file: it is a folder");
}

TEST_F(ConfigurationFiles, TheStarterFileMakesItsFolderAndNeverReplacesAFile) {
    const fs::path path = folder / "new" / "tarvelo" / "config.toml";
    std::ostringstream err;
    EXPECT_EQ(writeStarterFile(path.string(), err), 0);
    EXPECT_EQ(err.str(), "tarvelo: wrote the starter configuration to " + path.string() + "\n");
    EXPECT_EQ(contents(path), starterFile());

    std::ofstream(path) << "# mine\n";
    std::ostringstream again;
    EXPECT_EQ(writeStarterFile(path.string(), again), 1);
    EXPECT_EQ(again.str(), "tarvelo: config init: " + path.string() + " is there already; it is left as it is\n");
    EXPECT_EQ(contents(path), "# mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1)
        << "no temporary file is left behind";

    // A folder that cannot be made: a file stands where it would be.
    const fs::path underFile = path / "tarvelo" / "config.toml";
    std::ostringstream noFolder;
    EXPECT_EQ(writeStarterFile(underFile.string(), noFolder), 1);
    EXPECT_TRUE(noFolder.str().starts_with("tarvelo: config init: cannot make the folder " +
                                           underFile.parent_path().string() + ": "))
        << noFolder.str();
    EXPECT_EQ(contents(path), "# mine\n");
}

}  // namespace
}  // namespace tarvelo
