// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "dialogue/flux.hpp"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;

const std::string kData = TARVELO_APP_DATA_DIR;
const std::string kPredicted = kData + "/predicted-solar-cycle.json";
const std::string kObserved = kData + "/observed-solar-cycle-indices.json";

// Today is 2026-06-21, so that the months of the year fall in 2026 and 2027.
CommandContext contextOnTheDay() {
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.clock = [] { return UtcClock{2026, 12}; };
    return context;
}

Outcome run(std::vector<const char*> args, const CommandContext& context = contextOnTheDay()) {
    return testing::runCommandLine(std::move(args), context);
}

// The MUF column of every CSV row.
std::vector<std::string> mufColumn(const std::string& csv) {
    std::vector<std::string> mufs;
    for (const std::string& line : testing::lines(csv)) mufs.push_back(line.substr(0, line.find(',', line.find(',') + 1)));
    return mufs;
}

TEST(SolarOption, TheMonthsFluxGivesWhatTheSameSfiGives) {
    // 2027-03 is predicted at 129.5.
    const Outcome table = run({"bands", "FN31", "--solar", kPredicted.c_str(), "--date", "2027-03-15", "--format", "csv"});
    const Outcome typed = run({"bands", "FN31", "--sfi", "129.5", "--date", "3-15", "--format", "csv"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(mufColumn(table.out), mufColumn(typed.out));
    const std::vector<std::string> lines = testing::lines(table.out);
    EXPECT_NE(lines[0].find(",ssn,sfi,solar_source,solar_month,range_mi,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(",129.5,predicted,2027-03,"), std::string::npos) << lines[1];
    EXPECT_EQ(testing::lines(typed.out)[0].find("solar_source"), std::string::npos);

    const Outcome text = run({"bands", "FN31", "--solar", kPredicted.c_str(), "--date", "2027-03-15"});
    EXPECT_NE(text.out.find("Mar 15, SSN 82.06, SFI 129.5 (predicted for 2027-03), range"), std::string::npos)
        << text.out;
    const Outcome path = run({"path", "5", "--solar", kPredicted.c_str(), "--date", "2027-03-15"});
    EXPECT_NE(path.out.find("\nSolar activity: SSN 82.06, SFI 129.5 (predicted for 2027-03)\n"), std::string::npos);

    const Outcome json = run({"path", "5", "--solar", kPredicted.c_str(), "--date", "2027-03-15", "--format", "json"});
    const nlohmann::json solar = nlohmann::json::parse(json.out)["solar"];
    EXPECT_EQ(solar["ssn"].get<float>(), fluxToSunspotNumber(129.5f));
    EXPECT_EQ(solar["sfi"].get<float>(), 129.5f);
    EXPECT_EQ(solar["source"], "predicted");
    EXPECT_EQ(solar["month"], "2027-03");

    const Outcome map = run({"map", "--solar", kPredicted.c_str(), "--date", "2027-03-01", "--hour", "12", "--step",
                             "10", "--format", "json"});
    ASSERT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(nlohmann::json::parse(map.out)["solar"]["sfi"].get<float>(), 129.5f);
}

TEST(SolarOption, TheYearOfTheMonthAndTheObservedValueFirst) {
    struct Case {
        std::vector<const char*> dateArguments;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "SFI 144.8 (predicted for 2026-06)"},                         // today
        {{"--date", "5-1"}, "SFI 126.1 (predicted for 2027-05)"},         // May is past: next year's
        {{"--date", "7-1"}, "SFI 143.1 (predicted for 2026-07)"},
        {{"--date", "2025-12-01"}, "SFI 157 (observed for 2025-12)"},      // both tables have it
        {{"--date", "2026-03-01"}, "SFI 149.9 (predicted for 2026-03)"},  // the observed one not yet known
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = {"sheet", "--solar", kPredicted.c_str(), "--solar", kObserved.c_str()};
        args.insert(args.end(), c.dateArguments.begin(), c.dateArguments.end());
        const Outcome outcome = run(args);
        EXPECT_NE(outcome.out.find(c.expected), std::string::npos) << c.expected << "\n" << outcome.err;
    }
}

// The words are days in UTC, across the year's end: yesterday on New Year's
// Day is last year's December, not this year's.
TEST(SolarOption, DateWordsAreDaysWithTheirYear) {
    struct Case {
        CaseDate today;
        int year;
        const char* word;
        int month, day;
        const char* solarMonth;
    };
    const Case cases[] = {
        {{12.0f, 31.0f}, 2026, "today", 12, 31, "2026-12"},
        {{12.0f, 31.0f}, 2026, "tomorrow", 1, 1, "2027-01"},
        {{1.0f, 1.0f}, 2026, "yesterday", 12, 31, "2025-12"},
        {{3.0f, 1.0f}, 2028, "yesterday", 2, 29, "2028-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        CommandContext context;
        context.today = [&] { return c.today; };
        context.clock = [&] { return UtcClock{c.year, 12}; };
        const Outcome outcome =
            run({"path", "5", "--sfi", "150", "--date", c.word, "--format", "json"}, context);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const nlohmann::json json = nlohmann::json::parse(outcome.out);
        EXPECT_EQ(json["date"]["month"], c.month);
        EXPECT_EQ(json["date"]["day"], c.day);
        // The tables end in 2027.
        if (c.year < 2027) {
            const Outcome table = run({"path", "5", "--solar", kPredicted.c_str(), "--solar", kObserved.c_str(),
                                       "--date", c.word, "--format", "json"},
                                      context);
            ASSERT_EQ(table.status, 0) << table.err;
            EXPECT_EQ(nlohmann::json::parse(table.out)["solar"]["month"], c.solarMonth);
        }
    }
    const Outcome word = run({"path", "5", "--sfi", "150", "--date", "Today"});
    EXPECT_EQ(word.err, "tarvelo: --date \"Today\": not a date; write M-D, YYYY-MM-DD, today, tomorrow or yesterday\n");
}

TEST(SolarOption, AYearTakesEachMonthsOwnValue) {
    const Outcome json = run({"year", "5", "--solar", kPredicted.c_str(), "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json view = nlohmann::json::parse(json.out);
    EXPECT_FALSE(view.contains("solar"));
    std::vector<std::string> months;
    for (const nlohmann::json& row : view["months"]) months.push_back(row["solar"]["month"]);
    const std::vector<std::string> expected = {"2027-01", "2027-02", "2027-03", "2027-04", "2027-05", "2026-06",
                                               "2026-07", "2026-08", "2026-09", "2026-10", "2026-11", "2026-12"};
    EXPECT_EQ(months, expected);

    const Outcome text = run({"year", "5", "--solar", kPredicted.c_str()});
    EXPECT_NE(text.out.find("Day 15 of each month, each month's SFI (below), range"), std::string::npos);
    EXPECT_NE(text.out.find("\nJan 15: SSN 85.95, SFI 132.9 (predicted for 2027-01)\n"), std::string::npos);
    // Every day of a month has the month's value.
    const Outcome month = run({"month", "5", "--month", "3", "--solar", kPredicted.c_str(), "--format", "json"});
    EXPECT_EQ(nlohmann::json::parse(month.out)["solar"]["month"], "2027-03");
}

TEST(SolarOption, RefusesWhatCannotBeUsed) {
    const std::string twoPredicted = kPredicted;
    struct Case {
        std::vector<const char*> args;
        std::string message;
        int status = 2;  // 1 for what the system refused
    };
    const Case cases[] = {
        {{"path", "5", "--solar", kPredicted.c_str(), "--date", "2031-05-01"},
         "tarvelo: " + kPredicted + " has no value for 2031-05 (it covers 2025-10 to 2027-12)\n"},
        {{"path", "5", "--solar", kPredicted.c_str(), "--ssn", "100"}, "tarvelo: --ssn and --solar: give one of them, not both\n"},
        {{"path", "5", "--solar", kPredicted.c_str(), "--solar", twoPredicted.c_str()},
         "tarvelo: " + kPredicted + " and " + kPredicted +
             " are both predicted tables; give at most one predicted and one observed table\n"},
        {{"path", "5", "--solar", "a", "--solar", "b", "--solar", "c"},
         "tarvelo: --solar: give at most two files, one predicted and one observed table\n"},
        {{"path", "5", "--solar", "/nonexistent/p.json"},
         "tarvelo: --solar \"/nonexistent/p.json\": cannot read the solar cycle table: No such file or directory\n", 1},
        {{"path", "5", "--solar", kData.c_str()},
         "tarvelo: --solar \"" + kData + "\": cannot read the solar cycle table: it is a folder\n", 1},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
    }
}

// A folder of its own, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("tarvelo-solar-" + std::to_string(::getpid()))) {
        fs::create_directories(path_ / "solar");
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

TEST(SolarOption, TheConfigurationsFilesAreTheDefault) {
    ScratchFolder folder;
    fs::copy_file(kPredicted, folder / "solar/predicted.json");
    fs::copy_file(kObserved, folder / "observed.json");
    // One from the home folder, one beside the configuration file.
    std::ofstream(folder / "config.toml") << "[solar]\nfiles = [\"~/solar/predicted.json\", \"observed.json\"]\n";
    CommandContext context = contextOnTheDay();
    context.environment.home = folder / "";
    const std::string config = folder / "config.toml";
    const Outcome outcome = run({"--config", config.c_str(), "bands", "FN31", "--date", "2025-12-01"}, context);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("SFI 157 (observed for 2025-12)"), std::string::npos);
    // An option on the command line goes before them.
    const Outcome typed = run({"--config", config.c_str(), "bands", "FN31", "--ssn", "50"}, context);
    EXPECT_NE(typed.out.find(", SSN 50, "), std::string::npos);

    std::ofstream(folder / "config.toml") << "[solar]\nfiles = [\"missing.json\"]\n";
    const Outcome missing = run({"--config", config.c_str(), "bands", "FN31"}, context);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tarvelo: " + config + ": [solar] files \"" + (folder / "missing.json") +
                               "\": cannot read the solar cycle table: No such file or directory\n");

    // A file nested far too deep is refused in one line, as from --solar.
    std::ofstream(folder / "deep.json") << R"([{"time-tag":"2025-06","predicted_f10.7":)" << std::string(100'000, '[')
                                        << '1' << std::string(100'000, ']') << "}]";
    std::ofstream(folder / "config.toml") << "[solar]\nfiles = [\"deep.json\"]\n";
    const Outcome deep = run({"--config", config.c_str(), "bands", "FN31"}, context);
    EXPECT_EQ(deep.status, 2);
    EXPECT_EQ(deep.err, "tarvelo: " + (folder / "deep.json") +
                            ": not a table of the solar cycle; it nests arrays and objects more than 16 deep (at byte 56)\n");
}

// [solar] ssn or sfi answers as the same option typed would, in every
// command that predicts; an option typed goes before it.
TEST(SolarOption, TheConfigurationsNumberIsTheDefaultOfEveryCommand) {
    ScratchFolder folder;
    const std::string config = folder / "config.toml";
    const std::vector<std::vector<const char*>> commands = {
        {"path", "5"}, {"bands", "5"}, {"sheet"}, {"month", "5", "--month", "3"}, {"year", "5"},
        {"map", "--step", "10", "--format", "csv"}, {"openings", "5", "--band", "20", "--days", "2"},
    };
    for (const auto& [line, option, value] : {std::tuple{"ssn = 50", "--ssn", "50"}, std::tuple{"sfi = 300", "--sfi", "300"}}) {
        std::ofstream(config) << "[solar]\n" << line << "\n";
        for (const std::vector<const char*>& command : commands) {
            SCOPED_TRACE(std::string(line) + " " + command.front());
            std::vector<const char*> configured = {"--config", config.c_str()};
            configured.insert(configured.end(), command.begin(), command.end());
            std::vector<const char*> typed = command;
            typed.insert(typed.end(), {option, value});
            const Outcome fromFile = run(configured);
            ASSERT_EQ(fromFile.status, 0) << fromFile.err;
            const Outcome fromOption = run(typed);
            EXPECT_EQ(fromFile.out, fromOption.out);
            EXPECT_EQ(fromFile.err, fromOption.err);  // the warning above 245 included
        }
    }
    std::vector<const char*> overridden = {"--config", config.c_str(), "path", "5", "--ssn", "20"};
    EXPECT_EQ(run(overridden).out, run({"path", "5", "--ssn", "20"}).out);
}

// The message names the three ways, and the command it gives works.
TEST(SolarOption, TheMissingActivitysMessageGivesACommandThatWorks) {
    const Outcome missing = run({"bands", "5"});
    EXPECT_EQ(missing.status, 2);
    for (const char* way : {"--ssn N", "--sfi F", "--solar FILE", "[solar]"})
        EXPECT_NE(missing.err.find(way), std::string::npos) << way;
    const std::size_t start = missing.err.find("\"tarvelo ") + 9;
    std::vector<std::string> words;
    std::istringstream example(missing.err.substr(start, missing.err.find('"', start) - start));
    for (std::string word; example >> word;) words.push_back(word);
    const Outcome suggested = testing::runCommandLineOf(words, contextOnTheDay());
    EXPECT_EQ(suggested.status, 0) << suggested.err;
}

}  // namespace
}  // namespace tarvelo
