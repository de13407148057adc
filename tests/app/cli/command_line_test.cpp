// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"

namespace tarvelo {
namespace {

using testing::Outcome;

Outcome run(std::vector<const char*> args) { return testing::runCommandLine(std::move(args)); }

const std::string kUsageStart = "Usage: tarvelo ";

TEST(CommandLine, NoArgumentsRunsTheProgramAndWritesNothing) {
    const Outcome o = run({});
    EXPECT_EQ(o.status, std::nullopt);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
}

// The version must be the project's own number, and must be all that is said.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    const std::string versionLine = "tarvelo " TARVELO_EXPECTED_VERSION "\n";
    struct Case {
        const char* arg;
        std::string expected;
        bool whole;
    };
    const Case cases[] = {
        {"--help", kUsageStart, false},
        {"-h", kUsageStart, false},
        {"--version", versionLine, true},
        {"-V", versionLine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        const Outcome o = run({c.arg});
        EXPECT_EQ(o.status, 0);
        if (c.whole) {
            EXPECT_EQ(o.out, c.expected);
        } else {
            EXPECT_EQ(o.out.rfind(c.expected, 0), 0u) << o.out;
        }
        EXPECT_EQ(o.err, "");
    }
}

// Near misses of the real options must not be taken for them, and anything
// extra must not be silently ignored.
TEST(CommandLine, AnythingElseIsAUsageError) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"}, {"-x"},     {"help", "nosuch"}, {"--HELP"},          {"--help=yes"},
        {"-hV"},     {""},       {"--"},            {"--help", "extra"}, {"--version", "--help"},
        {"-"},       {"--vers"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const char* a : args) shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_TRUE(o.err.ends_with(" (see 'tarvelo --help')\n")) << o.err;
    }
}

TEST(CommandLine, HelpListsTheCommands) {
    const Outcome o = run({"--help"});
    for (const char* command : {"path", "bands", "sheet", "month", "year", "config"})
        EXPECT_NE(o.out.find(std::string("\n  ") + command + " "), std::string::npos) << o.out;
}

// --config belongs to the program but works after any command's name, so
// each command's help lists it as well.
TEST(CommandLine, EveryCommandsHelpListsConfig) {
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"path", "--help"}, {"bands", "--help"}, {"year", "--help"}, {"config", "init", "--help"}}) {
        SCOPED_TRACE(args.front());
        EXPECT_NE(run(args).out.find("\n  --config FILE "), std::string::npos);
    }
}

// Help is read in a terminal of any width, the narrowest of them 80 columns,
// and is in the program's words, not the parser's.
TEST(CommandLine, HelpFitsEightyColumnsInTheProgramsWords) {
    for (const std::vector<const char*>& args :
         std::vector<std::vector<const char*>>{{"--help"}, {"path", "--help"}, {"bands", "--help"},
                                               {"sheet", "--help"}, {"month", "--help"}, {"year", "--help"},
                                               {"config", "--help"}}) {
        SCOPED_TRACE(args.front());
        const std::string help = run(args).out;
        EXPECT_EQ(help.find("REQUIRED"), std::string::npos) << help;
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
}

TEST(CommandLine, UsageErrorNamesTheOffendingArgument) {
    EXPECT_EQ(run({"--bogus"}).err, "tarvelo: unknown option --bogus (see 'tarvelo --help')\n");
    EXPECT_EQ(run({"help", "path", "now"}).err, "tarvelo: help: no command 'now' of path (see 'tarvelo --help')\n");
}

// "help" before a command gives that command's help, as its --help does.
TEST(CommandLine, HelpCommandGivesTheHelpOfWhatFollows) {
    const std::vector<std::pair<std::vector<const char*>, std::vector<const char*>>> cases = {
        {{"help"}, {"--help"}},
        {{"help", "month"}, {"month", "--help"}},
        {{"help", "config", "init"}, {"config", "init", "--help"}},
    };
    for (const auto& [asked, flag] : cases) {
        SCOPED_TRACE(std::string(asked.back()));
        const Outcome o = run(asked);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, run(flag).out);
    }
}

// The parser's mistakes are told in the program's own words: the option,
// what was wrong with it and how to write it, in one line that points to the
// help.
TEST(CommandLine, ParserMistakesNameTheOptionAndItsForm) {
    struct Case {
        std::vector<const char*> args;
        std::string message;  // standard error without " (see 'tarvelo ... --help')"
    };
    const std::vector<Case> cases = {
        {{"path", "5", "--ssn", "1", "--ssn", "2"},
         "tarvelo path: --ssn is given more than once (\"1\", \"2\"): give it once"},
        {{"path", "5", "--ssn"}, "tarvelo path: --ssn needs a value: give --ssn N"},
        {{"path", "5", "--ssn", "1", "-o", ""}, "tarvelo path: --output \"\": an empty value; give --output FILE"},
        {{"path", "5", "--ssn", "1", "--print=yes"}, "tarvelo path: --print takes no value: write --print alone"},
        {{"path", "--help=yes"}, "tarvelo path: --help takes no value: write --help alone"},
        {{"path", "5", "--ssn", "1", "--config"}, "tarvelo path: --config needs a value: give --config FILE"},
        {{"path", "5", "--ssn", "1", "--bogus"}, "tarvelo path: unknown option --bogus"},
        {{"path", "5", "--ssn", "1", "-o", "--fot"},
         "tarvelo path: --output \"--fot\": looks like an option, not a value; give --output FILE (write ./--fot "
         "for a file of that name)"},
        {{"bands", "5", "--ssn", "1", "--tz", "-x"},
         "tarvelo bands: --tz \"-x\": looks like an option, not a value; give --tz +HH:MM"},
        {{"--config"}, "tarvelo: --config needs a value: give --config FILE"},
        {{"--config", "--help"}, "tarvelo: --config \"--help\": looks like an option, not a value; give --config FILE "
                                 "(write ./--help for a file of that name)"},
        {{"openings", "5", "--ssn", "1"}, "tarvelo openings: --band is required: give --band LIST"},
        {{"config"}, "tarvelo config: give show or init"},
        {{"config", "bogus"}, "tarvelo config: unrecognized argument 'bogus': give show or init"},
        {{"config", "init", "--help=no"}, "tarvelo config: --help takes no value: write --help alone"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args) shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        const std::string command = c.message.substr(0, c.message.find(':'));
        EXPECT_EQ(o.err, c.message + " (see '" + command + " --help')\n");
    }
}

TEST(CommandLine, AnswerThatCannotBeWrittenIsAFailure) {
    for (const char* arg : {"--help", "--version"}) {
        SCOPED_TRACE(arg);
        std::ostringstream out;
        out.setstate(std::ios::badbit);
        std::ostringstream err;
        const char* argv[] = {"tarvelo", arg};
        EXPECT_EQ(handleCommandLine(2, argv, out, err).exitStatus, 1);
    }
}

}  // namespace
}  // namespace tarvelo
