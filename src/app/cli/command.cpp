// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/command.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_flux.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/inputs/utc_offset.hpp"
#include "console/console.hpp"
#include "console/program_end.hpp"
#include "dialogue/startup_values.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kDateForms = "write M-D, YYYY-MM-DD, today, tomorrow or yesterday";

std::tm utcAt(std::int64_t seconds) {
    const auto now = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    return utc;
}

constexpr int kTimeYearBase = 1900;

std::string bandNames() {
    std::string names;
    for (auto band = kAmateurBands.rbegin(); band != kAmateurBands.rend(); ++band) {
        names += (names.empty() ? "" : ", ") + std::to_string(band->metres);
    }
    return names;
}

// "2026-06-21" leads with a year of four digits.
bool leadsWithYear(const std::vector<std::string_view>& parts) {
    return parts.size() == 3 && parts.front().size() == 4 && wholeNumber(parts.front());
}

struct UtcDay {
    int year;
    int month;
    int day;
};

// "today", "tomorrow" or "yesterday" as the date it is in UTC; nothing for
// any other text.
std::optional<UtcDay> dateOfWord(const std::string& text, const CommandContext& context) {
    int daysFromToday = 0;
    if (text == "tomorrow") daysFromToday = 1;
    else if (text == "yesterday") daysFromToday = -1;
    else if (text != "today") return std::nullopt;
    using namespace std::chrono;
    const CaseDate today = context.today();
    const year_month_day date{sys_days{year{context.clock().year} / static_cast<int>(today.month) /
                                       static_cast<int>(today.day)} +
                              days{daysFromToday}};
    return UtcDay{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day()))};
}

CaseDate parseDate(const std::string& text) {
    std::vector<std::string_view> parts = splitAt(text, '-');
    if (leadsWithYear(parts)) parts.erase(parts.begin());
    const std::optional<int> month = parts.size() == 2 ? wholeNumber(parts[0]) : std::nullopt;
    const std::optional<int> day = parts.size() == 2 ? wholeNumber(parts[1]) : std::nullopt;
    if (!month || !day) throw badArgument("--date", text, "not a date; " + std::string(kDateForms));
    if (*month < 1 || *month > 12) throw badArgument("--date", text, "the month must be 1 to 12");
    const int length = daysInMonth(*month);
    if (*day < 1 || *day > length)
        throw badArgument("--date", text, "the day must be 1 to " + std::to_string(length) + " in month " +
                                              std::to_string(*month));
    return CaseDate{static_cast<float>(*month), static_cast<float>(*day)};
}

float parseNumber(const std::string& option, const std::string& text, std::string_view what) {
    const std::optional<float> value = readNumber(text);
    if (!value) throw badArgument(option, text, "not a number up to about 1.7E+38; give " + std::string(what));
    return *value;
}

}  // namespace

int daysInMonth(int month) {
    constexpr int kFebruary = 2;
    if (month == kFebruary) return 29;
    return static_cast<int>(kMonthLengths[static_cast<std::size_t>(month - 1)]);
}

std::int64_t secondsSinceEpoch() { return static_cast<std::int64_t>(std::time(nullptr)); }

void readConfiguration(CommandContext& context) {
    const Configuration configuration = loadConfiguration(context.configLookup, context.stations, context.readFile);
    context.stations = configuration.stations;
    context.configurationFile = configuration.file;
    context.solarFiles = configuration.solarFiles;
    context.countryFile = configuration.countryFile;
    context.solarDefault = configuration.solarDefault;
}

void readClockOnce(CommandContext& context) {
    const std::tm utc = utcAt(context.time());
    const CaseDate today = context.today ? context.today()
                                         : CaseDate{static_cast<float>(utc.tm_mon + 1), static_cast<float>(utc.tm_mday)};
    const UtcClock clock = context.clock ? context.clock() : UtcClock{utc.tm_year + kTimeYearBase, utc.tm_hour};
    context.today = [today] { return today; };
    context.clock = [clock] { return clock; };
}

std::string configuredFilePath(const std::string& written, const CommandContext& context) {
    const bool fromHome = written == "~" || written.rfind("~/", 0) == 0;
    if (fromHome && context.environment.home) return *context.environment.home + written.substr(1);
    const std::filesystem::path path(written);
    if (fromHome || path.is_absolute()) return written;
    return (std::filesystem::path(context.configurationFile).parent_path() / path).string();
}

CLI::App& addCommand(CLI::App& program, const std::string& name, const std::string& description) {
    CLI::App* command = program.add_subcommand(name, description);
    command->set_help_flag("-h,--help", "show this help and exit");
    command->group("Commands");
    return *command;
}

std::vector<PathWay> resolvePathWays(const CommonOptions& options) {
    if (options.longPath && options.bothPaths) throw UsageError("--long-path and --both: give one of them, not both");
    if (options.bothPaths) return {PathWay::shortPath, PathWay::longPath};
    if (options.longPath) return {PathWay::longPath};
    return {PathWay::shortPath};
}

namespace {

std::string noLongPathReason(NoLongPath reason) {
    switch (reason) {
        case NoLongPath::antipodalEnds:
            return "lie at each other's antipode (within about 4 miles), so every great circle joins them";
        case NoLongPath::coincidentEnds:
            break;
    }
    return "are the same point (within about 4 miles), so no great circle leads away";
}

}  // namespace

void requireLongPath(const std::vector<PathWay>& ways, Position from, Position to, const std::string& which) {
    if (std::find(ways.begin(), ways.end(), PathWay::longPath) == ways.end()) return;
    if (const std::optional<NoLongPath> reason = whyNoLongPath(from, to)) {
        const std::string ends = which.empty() ? "the path's ends " : "the ends of the path to " + which + " ";
        throw UsageError("no long path: " + ends + noLongPathReason(*reason));
    }
}

void addPathEnds(CLI::App& command, std::vector<std::string>& ends) {
    // Counted by resolvePathEnds, whose messages say what is missing.
    command.add_option("ends", ends, "the path's ends; FROM is the home station when left out")
        ->option_text("[FROM] TO");
}

Location resolvePlace(std::string_view name, std::string_view text, const CommandContext& context) {
    return parseLocation(name, text, context.stations, context.countries.get());
}

std::pair<Location, Location> resolvePathEnds(const std::vector<std::string>& ends, const CommandContext& context) {
    const Stations& stations = context.stations;
    if (ends.empty()) throw UsageError("TO is missing: give the path's end, or both ends as FROM TO");
    if (ends.size() > 2) {
        std::string given;
        for (const std::string& end : ends) given += " \"" + end + "\"";
        throw UsageError("too many locations:" + given + "; give TO, or FROM TO");
    }
    const Location to = resolvePlace("TO", ends.back(), context);
    const Location from = ends.size() == 2 ? resolvePlace("FROM", ends.front(), context)
                                           : Location{LocationKind::home, 0, homeSite(stations.home)};
    return {from, to};
}

CaseDate resolveDate(const CommonOptions& options, const CommandContext& context) {
    if (options.date.empty()) return context.today();
    if (const std::optional<UtcDay> date = dateOfWord(options.date, context))
        return CaseDate{static_cast<float>(date->month), static_cast<float>(date->day)};
    return parseDate(options.date);
}

std::optional<int> givenYear(const CommonOptions& options, const CommandContext& context) {
    if (const std::optional<UtcDay> date = dateOfWord(options.date, context)) return date->year;
    const std::vector<std::string_view> parts = splitAt(options.date, '-');
    return leadsWithYear(parts) ? wholeNumber(parts.front()) : std::nullopt;
}

int resolveYear(const CommonOptions& options, const CommandContext& context) {
    return givenYear(options, context).value_or(context.clock().year);
}

const AmateurBand& namedBand(const std::string& option, const std::string& given, std::string_view name) {
    const bool withUnit = !name.empty() && (name.back() == 'm' || name.back() == 'M');
    const std::string_view metres = withUnit ? name.substr(0, name.size() - 1) : name;
    const auto band = std::find_if(kAmateurBands.begin(), kAmateurBands.end(),
                                   [&](const AmateurBand& b) { return std::to_string(b.metres) == metres; });
    if (band == kAmateurBands.end()) {
        throw badArgument(option, given,
                          "\"" + std::string(name) + "\" is no band; the bands are " + bandNames() + " (metres)");
    }
    return *band;
}

std::vector<AmateurBand> resolveBands(const std::string& option, const std::string& list) {
    if (list.empty() || equalsIgnoringCase(list, "all")) return {kAmateurBands.rbegin(), kAmateurBands.rend()};
    std::vector<AmateurBand> bands;
    for (const std::string_view item : splitAt(list, ',')) {
        const AmateurBand& band = namedBand(option, list, item);
        if (std::none_of(bands.begin(), bands.end(), [&](const AmateurBand& b) { return b.metres == band.metres; }))
            bands.push_back(band);
    }
    std::sort(bands.begin(), bands.end(),
              [](const AmateurBand& a, const AmateurBand& b) { return a.lowerEdgeMhz > b.lowerEdgeMhz; });
    return bands;
}

std::optional<SolarActivity> resolveSolarValue(const CommonOptions& options, std::ostream& warnings) {
    const bool sunspots = !options.sunspotNumber.empty();
    const bool flux = !options.solarFlux.empty();
    if (sunspots && flux) throw UsageError("--ssn and --sfi: give one of them, not both");
    if (sunspots) {
        const float value = parseNumber("--ssn", options.sunspotNumber, "the sunspot number, 0 or more");
        if (value < 0.0f) throw badArgument("--ssn", options.sunspotNumber, "the sunspot number must be 0 or more");
        return SolarActivity{value, std::nullopt};
    }
    if (!flux) return std::nullopt;
    const float value = parseNumber("--sfi", options.solarFlux, "the 10.7 cm solar flux, 65 or more");
    if (const std::optional<std::string> problem = fluxProblem(value))
        throw badArgument("--sfi", options.solarFlux, *problem);
    return fluxActivity(value, warnings);
}

int resolveWholeOption(const std::string& name, const std::string& text, int lowest, int highest,
                       const std::string& what, const std::string& why) {
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < lowest || *value > highest) {
        throw badArgument(name, text,
                          what + " must be " + std::to_string(lowest) + " to " + std::to_string(highest) + why);
    }
    return *value;
}

std::optional<float> resolveFlag(const CommonOptions& options) {
    if (options.flag.empty()) return std::nullopt;
    return parseNumber("--flag", options.flag, "the flag frequency in MHz");
}

std::optional<LocalTime> resolveLocalTime(const CommonOptions& options, int year, PathDate date) {
    if (options.utcOffset.empty()) return std::nullopt;
    if (options.utcOffset == "local") {
        const SystemZone zone = systemZoneOn(year, date.month, date.day);
        return LocalTime{zone.offsetMinutes, zone.name};
    }
    const std::optional<int> offset = readUtcOffset(options.utcOffset);
    if (!offset) {
        throw badArgument("--tz", options.utcOffset,
                          "write the offset from UTC as -5, +05:30 or UTC-5, -12:00 to +14:00, or local");
    }
    return LocalTime{*offset, {}};
}

OutputFormat resolveFormat(const CommonOptions& options, bool geoJson) {
    if (options.format.empty() || options.format == "text") return OutputFormat::text;
    if (options.format == "csv") return OutputFormat::csv;
    if (options.format == "json") return OutputFormat::json;
    if (options.format == "geojson" && geoJson) return OutputFormat::geojson;
    throw badArgument("--format", options.format,
                      geoJson ? "the formats are text, csv, json and geojson" : "the formats are text, csv and json");
}

std::unique_ptr<OutputFiles> resolveOutputs(const CommonOptions& options, const std::optional<PictureRequest>& picture,
                                            const CommandContext& context) {
    std::unique_ptr<OutputFiles> outputs = context.outputs();
    outputs->add("-o", options.outputFile);
    if (picture) {
        outputs->add("--plot", picture->path);
        for (const std::string& beside : picture->besideFiles) outputs->add("--plot", beside);
    }
    return outputs;
}

CommandResult answerCommand(const CommandAnswering& answer, const CommandRequest& request,
                            const CommandContext& context, std::ostream& warnings) {
    try {
        return answer(request, context, warnings);
    } catch (const UsageError& error) {
        return CommandRefusal{kExitUsage, error.what()};
    } catch (const FatalFault& fault) {
        return CommandRefusal{kExitFailure, fatalErrorText(fault)};
    } catch (const std::exception& error) {
        return CommandRefusal{kExitFailure, error.what()};
    }
}

int writeResult(const CommandResult& result, std::ostream& out, std::ostream& err) {
    if (const auto* refusal = std::get_if<CommandRefusal>(&result)) {
        reportLine(err, "tarvelo", refusal->message);
        return refusal->status;
    }
    const CommandAnswer& answer = std::get<CommandAnswer>(result);
    if (!answer.outputs) return writeStandardOutput(answer.text, out, err);
    std::vector<std::string_view> contents = {answer.text};
    contents.insert(contents.end(), answer.pictures.begin(), answer.pictures.end());
    return answer.outputs->write(contents, out, err);
}

Command answeringCommand(CLI::App& definition, std::shared_ptr<CommandRequest> request, CommandAnswering answer,
                         const CommandContext& context) {
    auto run = [request, answer, &context](std::ostream& out, std::ostream& err) {
        return writeResult(answerCommand(answer, *request, context, err), out, err);
    };
    return Command{&definition, std::move(run), [] { return true; }, std::move(answer)};
}

}  // namespace tarvelo
