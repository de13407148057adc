// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands share: the context they run in, the options that mean
// the same in each, and what a command is.
//
// Every command reads the options it shares with the others through the
// add...Option functions below, so that --date, --ssn, --sfi, --flag,
// --format, -o and --print mean the same in each, and checks their values
// through the resolve... functions, whose messages are the same everywhere.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/cli/progress_bar.hpp"
#include "app/configuration/configuration.hpp"
#include "app/files/output_file.hpp"
#include "app/inputs/location.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_tables.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/views/amateur_bands.hpp"
#include "prediction/path_day.hpp"

namespace CLI {
class App;
class Option;
}

namespace tarvelo {

std::int64_t secondsSinceEpoch();

struct CaseDate {
    float month;  // 1 to 12
    float day;    // 1 to the month's length, February 29 included
};

// The clock's year and hour in UTC, for what defaults to now.
struct UtcClock {
    int year;
    int hour;  // 0 to 23
};

struct CommandContext;

// The clock read once for a whole command or request, so that its date, year
// and hour all come from the same moment, even across midnight.
void readClockOnce(CommandContext& context);

// What the commands take from outside their arguments; tests replace it.
struct CommandContext {
    // The home station and the destinations: those of the configuration
    // file once it has been read, until then these.
    Stations stations = builtInStations();
    // Today and the clock: when not set, both from one reading of time.
    std::function<CaseDate()> today;
    std::function<UtcClock()> clock;
    std::function<std::int64_t()> time = secondsSinceEpoch;
    // Where the configuration file is looked for: main gives the process's
    // variables; without them only --config names a file.
    ConfigEnvironment environment{};
    // $TARVELO_PRINTER, which names the printer; unset, the printer's default.
    std::optional<std::string> printerVariable;
    // Where the file is looked for once --config is known, and the file read.
    ConfigLookup configLookup{};
    std::string configurationFile;  // empty when none was read
    // The configuration's [solar] files as written there, and once read
    // (by a server, at its start and on each reload) their tables; or the
    // configuration's sunspot number or flux.
    std::vector<std::string> solarFiles;
    std::optional<std::vector<SolarTable>> solarTables;
    std::optional<SolarDefault> solarDefault;
    // The configuration's [places] cty as written there, and --cty.
    std::string countryFile;
    std::optional<std::string> countryFileOption;
    // Where dx:PREFIX places are looked up, once the configuration is read.
    std::shared_ptr<const CountryPlaces> countries;
    // Where the files that commands read come from and their outputs go.
    FileReader readFile = readInputFile;
    std::function<std::unique_ptr<OutputFiles>()> outputs = diskOutputs;
    // Standard error, where a long run shows its progress.
    ProgressTerminal progressTerminal{};
};

// The shared options as given; empty when not given.
struct CommonOptions {
    std::string date;
    std::string sunspotNumber;
    std::string solarFlux;
    std::vector<std::string> solarFiles;
    std::string flag;
    std::string format;
    std::string outputFile;
    bool print = false;
    bool fot = false;
    std::string utcOffset;
    std::string plotFile;
    std::string plotSize;
    bool longPath = false;
    bool bothPaths = false;
};

// An option of the table of options (command_request.hpp), by its
// command-line name, bound to the field that takes its value. These and the
// add...Option functions below are made in command_request.cpp, from the
// table.
CLI::Option* addTableOption(CLI::App& command, std::string_view name, std::string& field);
CLI::Option* addTableOption(CLI::App& command, std::string_view name, std::vector<std::string>& field);
CLI::Option* addTableFlag(CLI::App& command, std::string_view name, bool& field);

void addDateOption(CLI::App& command, CommonOptions& options);
// --ssn, --sfi and --solar: one of them must be given, unless the
// configuration names solar files.
void addSolarOptions(CLI::App& command, CommonOptions& options);
void addFlagOption(CLI::App& command, CommonOptions& options);
// --format text|csv|json and -o FILE.
void addOutputOptions(CLI::App& command, CommonOptions& options);
void addPrintOption(CLI::App& command, CommonOptions& options);
// --fot and --tz ±HH:MM: more to show for each hour.
void addHourOptions(CLI::App& command, CommonOptions& options);
void addFotOption(CLI::App& command, CommonOptions& options);
// --plot FILE and --size WxH.
void addPictureOptions(CLI::App& command, CommonOptions& options);

// --long-path: every MUF, range and bearing the long path's.
void addLongPathOption(CLI::App& command, CommonOptions& options);
// --long-path, and --both: the short and the long path side by side.
void addPathWayOptions(CLI::App& command, CommonOptions& options);

// The ways round the great circle that the command shows, in order: the
// short path, the long path, or both.
std::vector<PathWay> resolvePathWays(const CommonOptions& options);

// Refuses, naming the reason, ends that have no long path when one is
// asked for; `which` names the path when the command has several.
void requireLongPath(const std::vector<PathWay>& ways, Position from, Position to, const std::string& which = "");

// A file named in the configuration: "~" is the home folder, and a relative
// path is taken from the configuration file's folder, wherever the command
// runs.
std::string configuredFilePath(const std::string& written, const CommandContext& context);

// A new command of the program, with its -h/--help and its place in the
// program's help.
CLI::App& addCommand(CLI::App& program, const std::string& name, const std::string& description);

// The two ends of a path, [FROM] TO: with one location, FROM is the home
// station.
void addPathEnds(CLI::App& command, std::vector<std::string>& ends);
std::pair<Location, Location> resolvePathEnds(const std::vector<std::string>& ends, const CommandContext& context);

// A place argument in any form, dx:PREFIX included; `name` is how messages
// call it.
Location resolvePlace(std::string_view name, std::string_view text, const CommandContext& context);

// Each raises a UsageError that names the option, the value and what it takes.
CaseDate resolveDate(const CommonOptions& options, const CommandContext& context);
// The year that --date names (YYYY-MM-DD, or today's, tomorrow's or
// yesterday's), or nothing.
std::optional<int> givenYear(const CommonOptions& options, const CommandContext& context);
// That year, or the clock's.
int resolveYear(const CommonOptions& options, const CommandContext& context);

// A band by its name in metres, "20" or "20m", as the option named took it
// in the text given.
const AmateurBand& namedBand(const std::string& option, const std::string& given, std::string_view name);

// "80,40,20" (or "80m,40m"), or "all": the named bands, highest frequency
// first, each once. All bands when none are named.
std::vector<AmateurBand> resolveBands(const std::string& option, const std::string& list);

// --ssn or --sfi, when one is given. A flux above 245 is taken with the
// dialogue's warning, written to warnings.
std::optional<SolarActivity> resolveSolarValue(const CommonOptions& options, std::ostream& warnings);
std::optional<float> resolveFlag(const CommonOptions& options);
// A whole number of the option from lowest to highest; the message calls it
// what and may add why.
int resolveWholeOption(const std::string& name, const std::string& text, int lowest, int highest,
                       const std::string& what, const std::string& why = "");

// Local time, when --tz is given: its offset from UTC in minutes, and for
// --tz local the system zone's name, with the offset that zone has at 12:00
// UTC on the date.
struct LocalTime {
    int offsetMinutes;
    std::string zone;  // empty for an offset typed
};
std::optional<LocalTime> resolveLocalTime(const CommonOptions& options, int year, PathDate date);

// geojson is the map's alone, and refused unless asked for.
enum class OutputFormat { text, csv, json, geojson };
OutputFormat resolveFormat(const CommonOptions& options, bool geoJson = false);

// The dialogue's month lengths, except that February 29 is a date: the
// year is not asked, so the day of a leap year must be there to choose.
int daysInMonth(int month);

// The configuration file's stations take the place of the context's; a
// file that is wrong raises a UsageError, one that cannot be read a
// SystemRefusal, before anything else is done.
void readConfiguration(CommandContext& context);

// A command: its definition, and what it does once its command line has been
// read. run returns the exit status and may raise a UsageError. The
// configuration file is read before run, unless the command as given does
// without it.
struct CommandRequest;  // command_request.hpp

// What a command refuses to do, with its exit status (kExitUsage for what
// the user wrote, kExitFailure for what the system would not do) and its
// message, which names the option as the command line knows it.
struct CommandRefusal {
    int status;
    std::string message;
};

// What a command answers: its text, CSV or JSON, and the bytes of its
// picture's files when one was asked for (the picture, then the files
// beside it). The command line's files (-o, --plot), checked before the
// work, come with it; the page has none.
struct CommandAnswer {
    std::string text;
    std::vector<std::string> pictures;
    std::shared_ptr<OutputFiles> outputs;
};

using CommandResult = std::variant<CommandAnswer, CommandRefusal>;

// Answers a typed request, writing its warnings to warnings; may raise a
// UsageError or a SystemRefusal, which answerCommand turns into a refusal.
using CommandAnswering =
    std::function<CommandAnswer(const CommandRequest& request, const CommandContext& context, std::ostream& warnings)>;

struct Command {
    CLI::App* definition;
    std::function<int(std::ostream& out, std::ostream& err)> run;
    std::function<bool()> readsConfiguration = [] { return true; };
    // The typed form of run, for the commands that the page may ask too.
    CommandAnswering answer{};
};

// The command's answer, or what stopped it as a refusal: no exception leaves.
CommandResult answerCommand(const CommandAnswering& answer, const CommandRequest& request,
                            const CommandContext& context, std::ostream& warnings);

// The command line's side of a result: the answer to its outputs, or the
// refusal as the one line of its status.
int writeResult(const CommandResult& result, std::ostream& out, std::ostream& err);

// A command whose typed request the command line fills: run answers it and
// writes the result.
Command answeringCommand(CLI::App& definition, std::shared_ptr<CommandRequest> request, CommandAnswering answer,
                         const CommandContext& context);

// -o and the picture's --plot, each checked as the other options are, before
// anything is computed.
std::unique_ptr<OutputFiles> resolveOutputs(const CommonOptions& options, const std::optional<PictureRequest>& picture,
                                            const CommandContext& context);

}  // namespace tarvelo
