#include "app/cli/view_commands.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <sstream>

#include "app/files/destination_file.hpp"
#include "app/files/output_file.hpp"
#include "app/formats/view_formats.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/pictures/view_chart.hpp"
#include "app/views/view_text.hpp"
#include "console/program_end.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

struct ViewArguments {
    std::vector<std::string> ends;
    std::string from;  // the sheet's only location
    CommonOptions options;
    std::string bands;
    std::string toFile;
    std::string month;
    std::string day;
};

// Everything a view needs, checked before the first MUF is computed.
struct ViewCase {
    ViewKind kind;
    Site transmitter;
    std::vector<Site> receivers;
    std::vector<PathDate> dates;
    SolarActivity solar;
    std::vector<AmateurBand> bands;
    std::optional<float> flag;
    bool fot;
    std::optional<int> utcOffset;
    OutputFormat format;
    std::optional<PictureRequest> picture;
};

constexpr int kYearDayDefault = 15;
// A day that every month has.
constexpr int kLastDayOfEveryMonth = 28;

std::string bandNames() {
    std::string names;
    for (auto band = kAmateurBands.rbegin(); band != kAmateurBands.rend(); ++band) {
        names += (names.empty() ? "" : ", ") + std::to_string(band->metres);
    }
    return names;
}

const AmateurBand& namedBand(const std::string& list, std::string_view item) {
    const bool withUnit = !item.empty() && (item.back() == 'm' || item.back() == 'M');
    const std::string_view metres = withUnit ? item.substr(0, item.size() - 1) : item;
    const auto band = std::find_if(kAmateurBands.begin(), kAmateurBands.end(),
                                   [&](const AmateurBand& b) { return std::to_string(b.metres) == metres; });
    if (band == kAmateurBands.end()) {
        throw badArgument("--bands", list,
                          "\"" + std::string(item) + "\" is no band; the bands are " + bandNames() + " (metres)");
    }
    return *band;
}

// "80,40,20" (or "80m,40m"): the named bands, highest frequency first, each
// once. All bands when none are named.
std::vector<AmateurBand> resolveBands(const std::string& list) {
    if (list.empty()) return {kAmateurBands.rbegin(), kAmateurBands.rend()};
    std::vector<AmateurBand> bands;
    for (const std::string_view item : splitAt(list, ',')) {
        const AmateurBand& band = namedBand(list, item);
        const bool named =
            std::any_of(bands.begin(), bands.end(), [&](const AmateurBand& b) { return b.metres == band.metres; });
        if (!named) bands.push_back(band);
    }
    std::sort(bands.begin(), bands.end(),
              [](const AmateurBand& a, const AmateurBand& b) { return a.lowerEdgeMhz > b.lowerEdgeMhz; });
    return bands;
}

int resolveWholeOption(const std::string& name, const std::string& text, int lowest, int highest,
                       const std::string& what, const std::string& why = "") {
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < lowest || *value > highest) {
        throw badArgument(name, text,
                          what + " must be " + std::to_string(lowest) + " to " + std::to_string(highest) + why);
    }
    return *value;
}

PathDate resolvePathDate(const ViewArguments& arguments, const CommandContext& context) {
    const CaseDate date = resolveDate(arguments.options, context);
    return {static_cast<int>(date.month), static_cast<int>(date.day)};
}

std::vector<PathDate> resolveDates(ViewKind kind, const ViewArguments& arguments, const CommandContext& context) {
    switch (kind) {
        case ViewKind::month: {
            const int month = resolveWholeOption("--month", arguments.month, 1, 12, "the month");
            return daysOfMonth(month, daysInMonth(month));
        }
        case ViewKind::year:
            return monthsOnDay(arguments.day.empty()
                                   ? kYearDayDefault
                                   : resolveWholeOption("--day", arguments.day, 1, kLastDayOfEveryMonth, "the day",
                                                        ", a day that every month has"));
        case ViewKind::bands:
        case ViewKind::sheet:
            break;
    }
    return {resolvePathDate(arguments, context)};
}

// The sheet's [FROM] and its destinations: the presets, or a file's list.
void resolveSheetEnds(const ViewArguments& arguments, const CommandContext& context, ViewCase& result) {
    const Stations& stations = context.stations;
    result.transmitter =
        arguments.from.empty() ? homeSite(stations.home) : parseLocation("FROM", arguments.from, stations).site;
    result.receivers =
        arguments.toFile.empty() ? destinationSites(stations) : readDestinationFile(arguments.toFile, stations);
}

ViewCase resolveViewCase(ViewKind kind, const ViewArguments& arguments, const CommandContext& context,
                         std::ostream& warnings) {
    ViewCase result{kind, {}, {}, {}, {}, {}, {}, false, {}, {}, {}};
    const CommonOptions& options = arguments.options;
    if (kind == ViewKind::sheet) {
        resolveSheetEnds(arguments, context, result);
    } else {
        const auto [from, to] = resolvePathEnds(arguments.ends, context.stations);
        result.transmitter = from.site;
        result.receivers = {to.site};
    }
    result.dates = resolveDates(kind, arguments, context);
    result.solar = resolveSolarActivity(options, warnings);
    result.flag = resolveFlag(options);
    result.fot = options.fot;
    result.utcOffset = resolveUtcOffset(options);
    result.format = resolveFormat(options);
    result.picture = resolvePicture(options.plotFile, options.plotSize, options.outputFile);
    if (kind == ViewKind::bands) result.bands = resolveBands(arguments.bands);
    return result;
}

PlanningView computeView(const ViewCase& viewCase) {
    SweepWork work{{viewCase.transmitter.latitude, viewCase.transmitter.longitude}, {}, viewCase.dates, viewCase.solar};
    for (const Site& receiver : viewCase.receivers) work.destinations.push_back({receiver.latitude, receiver.longitude});
    return PlanningView{viewCase.kind, viewCase.transmitter, viewCase.receivers, runSweep(work), viewCase.bands,
                        viewCase.flag, viewCase.fot, viewCase.utcOffset};
}

std::string viewOutput(const PlanningView& view, OutputFormat format) {
    switch (format) {
        case OutputFormat::csv:
            return viewCsv(view);
        case OutputFormat::json:
            return viewJson(view);
        case OutputFormat::text:
            break;
    }
    return viewText(view);
}

int runView(ViewKind kind, const ViewArguments& arguments, const CommandContext& context, std::ostream& out,
            std::ostream& err) {
    std::ostringstream warnings;
    const ViewCase viewCase = resolveViewCase(kind, arguments, context, warnings);
    err << warnings.str();
    const PlanningView view = computeView(viewCase);
    return writeOutputs(viewOutput(view, viewCase.format), arguments.options.outputFile, viewCase.picture,
                        viewChart(view), out, err);
}

struct ViewDefinition {
    ViewKind kind;
    const char* name;
    const char* description;
    const char* footer;
};

constexpr ViewDefinition kViews[] = {
    {ViewKind::bands, "bands", "Show the amateur bands open on one path, hour by hour.",
     "A band is open in an hour when its lower edge is at or below the MUF, and\n"
     "good when it is at or below the FOT, 0.85 x MUF: the frequency that works on\n"
     "most days of the month. Locations take the forms that path takes.\n"
     "\n"
     "Examples:\n"
     "  tarvelo bands 5 --date 6-21 --ssn 100\n"
     "  tarvelo bands FN31pr JO01 --sfi 150 --bands 20,15,10 --tz -05:00"},
    {ViewKind::sheet, "sheet", "Show the MUF hour by hour to every destination at once.",
     "The file has one location per line in any form that path takes, optionally\n"
     "followed by a label; \"#\" starts a comment. The text is wider than 80\n"
     "columns.\n"
     "\n"
     "Examples:\n"
     "  tarvelo sheet --date 6-21 --ssn 100\n"
     "  tarvelo sheet FN31pr --to-file dx.txt --sfi 150 --format csv"},
    {ViewKind::month, "month", "Show one path's MUF on every day of a month, by hour.",
     "Locations take the forms that path takes.\n"
     "\n"
     "Examples:\n"
     "  tarvelo month 5 --month 10 --ssn 100\n"
     "  tarvelo month FN31pr PM95 --month 3 --sfi 150 --plot march.png"},
    {ViewKind::year, "year", "Show one path's MUF on one day of each month, by hour.",
     "Locations take the forms that path takes.\n"
     "\n"
     "Examples:\n"
     "  tarvelo year 5 --ssn 100\n"
     "  tarvelo year FN31pr JO01 --day 1 --sfi 150 --format json"},
};

void addViewOptions(CLI::App& command, ViewKind kind, ViewArguments& arguments) {
    if (kind == ViewKind::sheet) {
        command.add_option("from", arguments.from, "where the paths start; the home station when left out")
            ->option_text("[FROM]");
        command.add_option("--to-file", arguments.toFile, "the destinations listed in FILE instead of the presets")
            ->type_name("FILE");
    } else {
        addPathEnds(command, arguments.ends);
    }
    if (kind == ViewKind::month) {
        command.add_option("--month", arguments.month, "the month, 1 to 12")->type_name("M")->required();
    } else if (kind == ViewKind::year) {
        command.add_option("--day", arguments.day, "the day of each month, 1 to 28 (default 15)")->type_name("D");
    } else {
        addDateOption(command, arguments.options);
    }
    addSolarOptions(command, arguments.options);
    if (kind == ViewKind::bands) {
        command.add_option("--bands", arguments.bands, "only these bands, in metres: 80,40,20 (default: all)")
            ->type_name("LIST");
    }
    addFlagOption(command, arguments.options);
    addHourOptions(command, arguments.options);
    addOutputOptions(command, arguments.options);
    addPictureOptions(command, arguments.options);
}

}  // namespace

std::vector<Command> addViewCommands(CLI::App& program, const CommandContext& context) {
    std::vector<Command> commands;
    for (const ViewDefinition& definition : kViews) {
        auto arguments = std::make_shared<ViewArguments>();
        CLI::App& command = addCommand(program, definition.name, definition.description);
        command.footer(definition.footer);
        addViewOptions(command, definition.kind, *arguments);
        const ViewKind kind = definition.kind;
        commands.push_back(Command{&command, [kind, arguments, &context](std::ostream& out, std::ostream& err) {
                                       return runView(kind, *arguments, context, out, err);
                                   }});
    }
    return commands;
}

}  // namespace tarvelo
