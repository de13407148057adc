// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/openings_command.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ctime>
#include <sstream>

#include "app/cli/progress_bar.hpp"
#include "app/cli/solar_option.hpp"
#include "app/formats/openings_formats.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/views/openings.hpp"
#include "app/views/view_text.hpp"
#include "prediction/civil_date.hpp"
#include "prediction/point_map.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

struct OpeningsArguments {
    std::vector<std::string> places;
    std::string bands;
    std::string days;
    std::string month;
    bool quiet = false;
    CommonOptions options;
};

enum class OpeningsFormat { text, csv, json, ics };

struct OpeningsCase {
    OpeningsView view;  // all but its rows, which the sweep gives
    std::vector<SolarActivity> solar;
    OpeningsFormat format;
    std::unique_ptr<OutputFiles> outputs;
};

constexpr int kDefaultDays = 7;
constexpr int kMostDays = 366;

OpeningsFormat resolveOpeningsFormat(const CommonOptions& options) {
    if (options.format == "ics") return OpeningsFormat::ics;
    if (options.format.empty() || options.format == "text") return OpeningsFormat::text;
    if (options.format == "csv") return OpeningsFormat::csv;
    if (options.format == "json") return OpeningsFormat::json;
    throw badArgument("--format", options.format, "the formats are text, csv, json and ics");
}

std::vector<CalendarDate> daysFrom(CalendarDate first, int count) {
    std::vector<CalendarDate> dates;
    for (int day = 0; day < count; ++day) dates.push_back(addDays(first, day));
    return dates;
}

int resolveDayCount(const std::string& text) {
    if (text.empty()) return kDefaultDays;
    const std::optional<int> days = wholeNumber(text);
    if (!days || *days < 1 || *days > kMostDays)
        throw badArgument("--days", text, "the number of days must be 1 to " + std::to_string(kMostDays));
    return *days;
}

// --month M: that whole month, of the year whose solar values a month
// without a year takes; otherwise --days days from --date.
std::vector<CalendarDate> resolveCalendar(const OpeningsArguments& arguments, const CommandContext& context) {
    if (!arguments.month.empty()) {
        if (!arguments.options.date.empty() || !arguments.days.empty())
            throw UsageError(std::string(arguments.options.date.empty() ? "--days" : "--date") +
                             " and --month: give the month, or the first date and the days");
        const std::optional<int> month = wholeNumber(arguments.month);
        if (!month || *month < 1 || *month > 12) throw badArgument("--month", arguments.month, "the month must be 1 to 12");
        const YearMonth today{context.clock().year, static_cast<int>(context.today().month)};
        const int year = solarMonth(*month, std::nullopt, today).year;
        return daysFrom({year, *month, 1}, lengthOfMonth(year, *month));
    }
    const CaseDate date = resolveDate(arguments.options, context);
    const CalendarDate first{resolveYear(arguments.options, context), static_cast<int>(date.month),
                             static_cast<int>(date.day)};
    if (first.day > lengthOfMonth(first.year, first.month)) {
        const std::string given = arguments.options.date.empty() ? "today" : arguments.options.date;
        throw badArgument("--date", given, std::to_string(first.year) + " has no February 29");
    }
    return daysFrom(first, resolveDayCount(arguments.days));
}

// Each day takes its own month's value, of its own year.
std::vector<SolarActivity> resolveSolar(const std::vector<CalendarDate>& dates, const OpeningsArguments& arguments,
                                        const CommandContext& context, std::ostream& warnings) {
    const SolarChoice choice = resolveSolarChoice(arguments.options, context, warnings);
    std::vector<SolarActivity> solar;
    for (auto day = dates.begin(); day != dates.end();) {
        const auto yearEnd = std::find_if(day, dates.end(), [&](const CalendarDate& d) { return d.year != day->year; });
        std::vector<int> months;
        for (auto in = day; in != yearEnd; ++in) months.push_back(in->month);
        const std::vector<SolarActivity> values = solarActivityIn(choice, months, day->year, context, warnings);
        solar.insert(solar.end(), values.begin(), values.end());
        day = yearEnd;
    }
    return solar;
}

// "all" is every destination; a place without a name is called as written.
void addTargets(const std::string& text, const CommandContext& context, std::vector<Site>& targets) {
    if (equalsIgnoringCase(text, "all")) {
        const std::vector<Site> all = destinationSites(context.stations);
        targets.insert(targets.end(), all.begin(), all.end());
        return;
    }
    Site site = resolvePlace("TARGET", text, context).site;
    if (trimmed(site.label).empty()) site.label = text;
    targets.push_back(std::move(site));
}

// With one place it is the target, from the home station; with more, the
// first is where the paths start.
void resolveEnds(const OpeningsArguments& arguments, const CommandContext& context, OpeningsView& view) {
    const std::vector<std::string>& places = arguments.places;
    if (places.empty()) throw UsageError("TARGET is missing: give a place, all, or FROM and targets");
    const bool fromGiven = places.size() > 1;
    view.from = fromGiven ? resolvePlace("FROM", places.front(), context).site : homeSite(context.stations.home);
    for (auto place = places.begin() + (fromGiven ? 1 : 0); place != places.end(); ++place)
        addTargets(*place, context, view.targets);
    if (view.targets.empty()) throw UsageError("TARGET all: the configuration has no destinations");
}

OpeningsCase resolveOpeningsCase(const OpeningsArguments& arguments, const CommandContext& context,
                                 std::ostream& warnings) {
    OpeningsCase result{{}, {}, resolveOpeningsFormat(arguments.options), {}};
    OpeningsView& view = result.view;
    resolveEnds(arguments, context, view);
    view.bands = resolveBands("--band", arguments.bands);
    view.dates = resolveCalendar(arguments, context);
    const std::vector<PathWay> ways = resolvePathWays(arguments.options);
    view.way = ways.front();
    for (const Site& target : view.targets)
        requireLongPath(ways, {view.from.latitude, view.from.longitude}, {target.latitude, target.longitude},
                        placeName(target));
    // The span takes the zone's offset on its first day.
    const CalendarDate& first = view.dates.front();
    if (const std::optional<LocalTime> local =
            resolveLocalTime(arguments.options, first.year, {first.month, first.day})) {
        view.utcOffsetMinutes = local->offsetMinutes;
        view.localZone = local->zone;
    }
    // The solar files are read last of the inputs, once the rest is known to be right.
    result.solar = resolveSolar(view.dates, arguments, context, warnings);
    result.outputs = resolveOutputs(arguments.options, std::nullopt, context);
    return result;
}

std::vector<PathDay> sweepDays(const OpeningsCase& openings, ProgressCount* progress) {
    const OpeningsView& view = openings.view;
    SweepWork work{{view.from.latitude, view.from.longitude}, {}, {}, openings.solar, view.way, progress};
    for (const Site& target : view.targets) work.destinations.push_back({target.latitude, target.longitude});
    for (const CalendarDate& date : view.dates) work.dates.push_back({date.month, date.day});
    return runSweep(work, everyCore());
}

std::string openingsOutput(const OpeningsCase& openings) {
    switch (openings.format) {
        case OpeningsFormat::csv:
            return openingsCsv(openings.view);
        case OpeningsFormat::json:
            return openingsJson(openings.view);
        case OpeningsFormat::ics:
            return openingsCalendar(openings.view, std::time(nullptr));
        case OpeningsFormat::text:
            break;
    }
    return openingsText(openings.view);
}

int runOpenings(const OpeningsArguments& arguments, const CommandContext& context, std::ostream& out,
                std::ostream& err) {
    std::ostringstream warnings;
    OpeningsCase openings = resolveOpeningsCase(arguments, context, warnings);
    err << warnings.str();
    std::string output;
    {
        // The bar is gone before anything else is written.
        ProgressDisplay progress(context.progressTerminal, arguments.quiet, "days", err);
        openings.view.rows = sweepDays(openings, progress.count());
        output = openingsOutput(openings);
    }
    return openings.outputs->write({output}, out, err);
}

constexpr std::string_view kFooter =
    "An opening is a run of UTC hours in which the band is open: its lower edge at\n"
    "or below the MUF, as in bands; its good hours are those at or below the FOT.\n"
    "A run goes on across midnight; a day open in every hour is one opening of 24\n"
    "hours. With one place it is the target, from the home station; with more, the\n"
    "first is FROM. A target takes the forms that path takes, or all for every\n"
    "destination.\n"
    "\n"
    "Examples:\n"
    "  tarvelo openings 5 --band 10 --month 10 --ssn 100\n"
    "  tarvelo openings home 5 6 --band 20,15,10 --days 30 --sfi 150 --tz -05:00\n"
    "  tarvelo openings FN31 all --band all --date 2027-03-01 --days 31 --solar cycle.json\n"
    "  tarvelo openings 6 --band 10,12 --ssn 100 --format ics -o openings.ics";

}  // namespace

Command addOpeningsCommand(CLI::App& program, const CommandContext& context) {
    auto arguments = std::make_shared<OpeningsArguments>();
    CLI::App& command = addCommand(program, "openings", "List when bands open to targets, over days or a month.");
    command.footer(std::string(kFooter));
    command.add_option("places", arguments->places, "where the paths start, then the targets")
        ->option_text("[FROM] TARGET...");
    command.add_option("--band", arguments->bands, "the bands, in metres: 20,15,10, or all")
        ->type_name("LIST")
        ->required();
    addDateOption(command, arguments->options);
    command.add_option("--days", arguments->days, "the days from --date, 1 to 366 (default 7)")->type_name("N");
    command.add_option("--month", arguments->month, "or every day of the month M, 1 to 12")->type_name("M");
    addSolarOptions(command, arguments->options);
    addLongPathOption(command, arguments->options);
    command.add_option("--tz", arguments->options.utcOffset, "also give local times, at this offset from UTC")
        ->type_name("+HH:MM");
    addOutputOptions(command, arguments->options);
    command.get_option("--format")->description("text (default), csv, json or ics");
    addQuietOption(command, arguments->quiet);
    return Command{&command, [arguments, &context](std::ostream& out, std::ostream& err) {
                       return runOpenings(*arguments, context, out, err);
                   }};
}

}  // namespace tarvelo
