// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/view_commands.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <sstream>

#include "app/cli/command_request.hpp"
#include "app/cli/map_options.hpp"
#include "app/cli/progress_bar.hpp"
#include "app/cli/solar_option.hpp"
#include "app/files/destination_file.hpp"
#include "app/files/output_file.hpp"
#include "app/formats/map_geojson.hpp"
#include "app/formats/view_formats.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/pictures/view_chart.hpp"
#include "app/views/view_table.hpp"
#include "app/views/view_text.hpp"
#include "console/program_end.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

using ViewArguments = CommandRequest;

// Everything a view needs, checked before the first MUF is computed.
struct ViewCase {
    const ViewDefinition* definition;
    Site transmitter;
    std::vector<Site> receivers;
    std::vector<PathDate> dates;
    std::vector<SolarActivity> solar;  // on each date
    std::vector<AmateurBand> bands;
    std::optional<float> flag;
    bool fot;
    std::optional<int> utcOffset;
    std::string localZone;  // the system zone's name, for --tz local
    OutputFormat format;
    std::optional<PictureRequest> picture;
    std::optional<MapRequest> map;
    std::shared_ptr<OutputFiles> outputs;
    std::vector<PathWay> ways;
};

constexpr int kYearDayDefault = 15;
// The last day that every month has, February's 28th.
constexpr int kLastDayThatEveryMonthHas = 28;

PathDate resolvePathDate(const ViewArguments& arguments, const CommandContext& context) {
    const CaseDate date = resolveDate(arguments.options, context);
    return {static_cast<int>(date.month), static_cast<int>(date.day)};
}

// The year that --date gives; the views of a month or a year have none.
std::optional<int> solarYear(ViewDates dates, const ViewArguments& arguments, const CommandContext& context) {
    switch (dates) {
        case ViewDates::everyDayOfMonth:
        case ViewDates::dayOfEachMonth:
            return std::nullopt;
        case ViewDates::oneDay:
            break;
    }
    return givenYear(arguments.options, context);
}

std::vector<SolarActivity> resolveSolar(const ViewDefinition& definition, const ViewArguments& arguments,
                                        const std::vector<PathDate>& dates, const CommandContext& context,
                                        std::ostream& warnings) {
    const SolarChoice choice = resolveSolarChoice(arguments.options, context, warnings);
    std::vector<int> months;
    for (const PathDate& date : dates) months.push_back(date.month);
    return solarActivityIn(choice, months, solarYear(definition.dates, arguments, context), context, warnings);
}

std::vector<PathDate> resolveDates(ViewDates dates, const ViewArguments& arguments, const CommandContext& context) {
    switch (dates) {
        case ViewDates::everyDayOfMonth: {
            const int month = arguments.month.empty() ? static_cast<int>(context.today().month)
                                                      : resolveWholeOption("--month", arguments.month, 1, 12, "the month");
            return daysOfMonth(month, daysInMonth(month));
        }
        case ViewDates::dayOfEachMonth:
            return monthsOnDay(arguments.day.empty() ? kYearDayDefault
                                                     : resolveWholeOption("--day", arguments.day, 1,
                                                                          kLastDayThatEveryMonthHas, "the day",
                                                                          ", a day that every month has"));
        case ViewDates::oneDay:
            break;
    }
    return {resolvePathDate(arguments, context)};
}

Site resolveFrom(const ViewArguments& arguments, const CommandContext& context) {
    return arguments.from ? resolvePlace("FROM", *arguments.from, context).site : homeSite(context.stations.home);
}

// [FROM] and the destinations: the presets, or a file's list.
void resolveDestinations(const ViewArguments& arguments, const CommandContext& context, ViewCase& result) {
    const Stations& stations = context.stations;
    result.transmitter = resolveFrom(arguments, context);
    result.receivers = arguments.toFile.empty() ? destinationSites(stations)
                                                : readDestinationFile(arguments.toFile, stations, context.readFile,
                                                                      context.countries.get());
}

void resolveEnds(ViewEnds ends, const ViewArguments& arguments, const CommandContext& context, ViewCase& result) {
    switch (ends) {
        case ViewEnds::destinations:
            resolveDestinations(arguments, context, result);
            return;
        case ViewEnds::wholeEarth:
            result.transmitter = resolveFrom(arguments, context);
            return;
        case ViewEnds::path:
            break;
    }
    const auto [from, to] = resolvePathEnds(arguments.ends, context);
    result.transmitter = from.site;
    result.receivers = {to.site};
}

// Only the map's picture may be an animation (a GIF of its hours) or a file
// of geographic programs.
MapFormats pictureMapFormats(ViewRows rows) {
    switch (rows) {
        case ViewRows::mapPoints:
            return MapFormats::allowed;
        case ViewRows::bands:
        case ViewRows::pathDays:
            break;
    }
    return MapFormats::refused;
}

void resolveRows(ViewRows rows, const ViewArguments& arguments, const CommandContext& context, ViewCase& result) {
    switch (rows) {
        case ViewRows::bands:
            result.bands = resolveBands("--bands", arguments.bands);
            return;
        case ViewRows::mapPoints:
            result.map = resolveMapRequest(arguments.map, result.dates.front(), arguments.options, context, result.format);
            resolveMapPictureFiles(arguments.map, *result.map, arguments.options.outputFile, result.picture);
            return;
        case ViewRows::pathDays:
            // month and year's --band, which the map's entry holds.
            if (!arguments.map.band.empty()) result.bands = resolveBands("--band", arguments.map.band);
            return;
    }
}

// A map leaves the points without a long path empty; a view of paths
// refuses them.
void requireLongPaths(ViewEnds ends, const ViewCase& viewCase) {
    const Position from{viewCase.transmitter.latitude, viewCase.transmitter.longitude};
    for (const Site& receiver : viewCase.receivers) {
        const Position to{receiver.latitude, receiver.longitude};
        switch (ends) {
            case ViewEnds::destinations:
                requireLongPath(viewCase.ways, from, to, placeName(receiver));
                break;
            case ViewEnds::path:
                requireLongPath(viewCase.ways, from, to);
                break;
            case ViewEnds::wholeEarth:
                return;
        }
    }
}

ViewCase resolveViewCase(const ViewDefinition& definition, const ViewArguments& arguments,
                         const CommandContext& context, std::ostream& warnings) {
    ViewCase result{&definition, {}, {}, {}, {}, {}, {}, false, {}, {}, {}, {}, {}, {}, {}};
    const CommonOptions& options = arguments.options;
    resolveEnds(definition.ends, arguments, context, result);
    result.dates = resolveDates(definition.dates, arguments, context);
    result.solar = resolveSolar(definition, arguments, result.dates, context, warnings);
    result.flag = resolveFlag(options);
    result.fot = options.fot;
    // A month or a year takes the zone's offset on its first date.
    if (const std::optional<LocalTime> local = resolveLocalTime(options, resolveYear(options, context), result.dates.front())) {
        result.utcOffset = local->offsetMinutes;
        result.localZone = local->zone;
    }
    result.format = resolveFormat(options, definition.rows == ViewRows::mapPoints);
    result.picture = resolveRequestPicture(arguments, pictureMapFormats(definition.rows));
    resolveRows(definition.rows, arguments, context, result);
    result.ways = resolvePathWays(options);
    requireLongPaths(definition.ends, result);
    result.outputs = resolveRequestOutputs(arguments, result.picture, context);
    return result;
}

PlanningView computeMapView(const ViewCase& viewCase, ProgressCount* progress) {
    WorldMapCase grid = viewCase.map->grid;
    grid.progress = progress;
    return PlanningView{viewCase.definition, viewCase.transmitter, {}, {}, {}, std::nullopt, viewCase.fot,
                        std::nullopt, computeWorldMap(viewCase.transmitter, viewCase.solar.front(), grid), {}};
}

PlanningView computeView(const ViewCase& viewCase) {
    // Only the bands view takes both ways; its one path-day comes once for each.
    std::vector<PathDay> rows;
    for (const PathWay way : viewCase.ways) {
        SweepWork work{{viewCase.transmitter.latitude, viewCase.transmitter.longitude}, {}, viewCase.dates,
                       viewCase.solar, way};
        for (const Site& receiver : viewCase.receivers) {
            work.destinations.push_back({receiver.latitude, receiver.longitude});
        }
        std::vector<PathDay> wayRows = runSweep(work);
        rows.insert(rows.end(), wayRows.begin(), wayRows.end());
    }
    return PlanningView{viewCase.definition, viewCase.transmitter, viewCase.receivers, std::move(rows), viewCase.bands,
                        viewCase.flag, viewCase.fot, viewCase.utcOffset, std::nullopt, viewCase.localZone};
}

std::string viewOutput(const PlanningView& view, OutputFormat format) {
    switch (format) {
        case OutputFormat::csv:
            return viewCsv(view);
        case OutputFormat::json:
            return viewJson(view);
        case OutputFormat::geojson:
            return mapGeoJson(view);
        case OutputFormat::text:
            break;
    }
    return viewText(view);
}

// A map's resolved question, all of it, to keep its picture by: the same
// key is the same picture.
std::string mapPictureKey(const PictureRequest& picture, const MapPicture& map) {
    std::string key = std::to_string(static_cast<int>(picture.format)) + " " + std::to_string(picture.size.width) +
                      "x" + std::to_string(picture.size.height) + (picture.bare ? " bare" : "");
    const auto add = [&key](auto value) {
        std::array<char, 32> text{};
        key += ' ';
        key.append(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
    };
    const auto addSite = [&](const Site& site) {
        add(site.latitude);
        add(site.longitude);
        key += " " + site.label;
    };
    addSite(map.from);
    add(map.date.month);
    add(map.date.day);
    add(map.year);
    add(map.solar.sunspotNumber);
    add(map.solar.flux.value_or(-1.0f));
    key += map.solar.published ? " " + solarText(map.solar) : " -";
    for (const int hour : map.hourLabels) add(hour);
    add(map.band ? map.band->metres : 0);
    add(static_cast<int>(map.projection));
    for (const Site& mark : map.marks) addSite(mark);
    add(static_cast<int>(map.gridSquares));
    add(static_cast<int>(map.way));
    return key;
}

// The map's work, its picture's included, goes on under the progress bar,
// which is gone before anything else is written: a picture's failure is told
// after it.
std::size_t mapValues(const WorldMapCase& grid) {
    const auto across = static_cast<std::size_t>(360.0f / grid.stepDegrees);
    const auto down = static_cast<std::size_t>(180.0f / grid.stepDegrees);
    return across * down * grid.hours.size();
}

// A map's CSV or JSON holds about twice a picture's pixel for each value,
// its numbers and its text together.
std::size_t mapTextWeight(const WorldMapCase& grid) {
    constexpr std::size_t kWeightPerValue = 2;
    return mapValues(grid) * kWeightPerValue;
}

void requireMapValuesWithin(const CommandRequest& request, const WorldMapCase& grid) {
    if (!request.mostMapValues || mapValues(grid) <= *request.mostMapValues) return;
    throw UsageError("--step " + shortestDecimal(grid.stepDegrees) + " and --hour " +
                     (request.map.hour.empty() ? "now" : request.map.hour) + ": " + std::to_string(mapValues(grid)) +
                     " points and hours, more than the " + std::to_string(*request.mostMapValues) +
                     " answered here; give a larger step or one hour");
}

CommandAnswer answerMapView(const ViewCase& viewCase, const CommandRequest& request, const CommandContext& context,
                            std::ostream& warnings) {
    CommandAnswer answer{{}, {}, viewCase.outputs};
    ProgressDisplay progress(context.progressTerminal, request.map.quiet, "cells", warnings);
    // The page's map picture needs no text beside it.
    std::optional<PlanningView> view;
    if (request.pictureType.empty()) {
        requireMapValuesWithin(request, viewCase.map->grid);
        const auto text = [&] {
            view = computeMapView(viewCase, progress.count());
            return viewOutput(*view, viewCase.format);
        };
        answer.text = request.drawing != nullptr ? request.drawing->draw("", mapTextWeight(viewCase.map->grid), text)
                                                 : text();
    }
    if (!viewCase.picture) return answer;
    MapRequest drawn = *viewCase.map;
    drawn.grid.progress = progress.count();
    if (viewCase.picture->format == PictureFormat::tif) {
        answer.pictures = {mapGeoTiff(*viewCase.picture, *view, drawn)};
        return answer;
    }
    const MapPicture map = mapPicture(viewCase.transmitter, viewCase.solar.front(), drawn);
    answer.pictures = drawRequestPicture(request, *viewCase.picture, mapPictureKey(*viewCase.picture, map), map);
    return answer;
}

CommandAnswer answerView(const ViewDefinition& definition, const CommandRequest& request,
                         const CommandContext& context, std::ostream& warnings) {
    const ViewCase viewCase = resolveViewCase(definition, request, context, warnings);
    if (definition.rows == ViewRows::mapPoints) return answerMapView(viewCase, request, context, warnings);
    const PlanningView view = computeView(viewCase);
    CommandAnswer answer{viewOutput(view, viewCase.format), {}, viewCase.outputs};
    if (viewCase.picture) answer.pictures = {drawRequestPicture(request, *viewCase.picture, "", viewChart(view))};
    return answer;
}

void addFromOption(CLI::App& command, ViewArguments& arguments) {
    command.add_option("from", arguments.from, std::string(optionEntry("from").help))->option_text("[FROM]");
}

void addEndsOptions(CLI::App& command, ViewEnds ends, ViewArguments& arguments) {
    switch (ends) {
        case ViewEnds::destinations:
            addFromOption(command, arguments);
            addTableOption(command, "--to-file", arguments.toFile);
            return;
        case ViewEnds::wholeEarth:
            addFromOption(command, arguments);
            return;
        case ViewEnds::path:
            break;
    }
    addPathEnds(command, arguments.ends);
}

void addDatesOption(CLI::App& command, ViewDates dates, ViewArguments& arguments) {
    switch (dates) {
        case ViewDates::everyDayOfMonth:
            addTableOption(command, "--month", arguments.month);
            return;
        case ViewDates::dayOfEachMonth:
            addTableOption(command, "--day", arguments.day);
            return;
        case ViewDates::oneDay:
            break;
    }
    addDateOption(command, arguments.options);
}

void addRowsOption(CLI::App& command, ViewRows rows, ViewArguments& arguments) {
    switch (rows) {
        case ViewRows::bands:
            addTableOption(command, "--bands", arguments.bands);
            addPathWayOptions(command, arguments.options);
            return;
        case ViewRows::mapPoints:
            addMapOptions(command, arguments.map);
            break;
        case ViewRows::pathDays:
            break;
    }
    addLongPathOption(command, arguments.options);
}

// month and year show the bands as bands does when asked.
void addPathDaysBandOption(CLI::App& command, const ViewDefinition& definition, ViewArguments& arguments) {
    if (definition.rows != ViewRows::pathDays || definition.ends != ViewEnds::path) return;
    addTableOption(command, "--band", arguments.map.band)
        ->description("show these bands good, open or closed: 20,15,10 or all")
        ->type_name("LIST");
}

// A map's points show the MUF and the FOT alone; the other views' rows also
// flag hours and give local time.
void addHourColumnOptions(CLI::App& command, ViewRows rows, ViewArguments& arguments) {
    switch (rows) {
        case ViewRows::mapPoints:
            addFotOption(command, arguments.options);
            return;
        case ViewRows::bands:
        case ViewRows::pathDays:
            break;
    }
    addFlagOption(command, arguments.options);
    addHourOptions(command, arguments.options);
}

void addViewOptions(CLI::App& command, const ViewDefinition& definition, ViewArguments& arguments) {
    addEndsOptions(command, definition.ends, arguments);
    addDatesOption(command, definition.dates, arguments);
    addSolarOptions(command, arguments.options);
    addRowsOption(command, definition.rows, arguments);
    addPathDaysBandOption(command, definition, arguments);
    addHourColumnOptions(command, definition.rows, arguments);
    addOutputOptions(command, arguments.options);
    addPictureOptions(command, arguments.options);
    if (definition.rows == ViewRows::mapPoints) {
        command.get_option("--plot")->description("also draw a picture in FILE: .png, .svg, .pdf, .gif, .tif, .kml or .kmz");
        command.get_option("--format")->description("text (default), csv, json or geojson");
    }
}

}  // namespace

std::vector<Command> addViewCommands(CLI::App& program, const CommandContext& context) {
    std::vector<Command> commands;
    for (const ViewDefinition* definition : kViews) {
        auto arguments = std::make_shared<CommandRequest>();
        CLI::App& command =
            addCommand(program, std::string(definition->name), std::string(definition->description));
        command.footer(std::string(definition->footer));
        addViewOptions(command, *definition, *arguments);
        commands.push_back(answeringCommand(
            command, arguments,
            [definition](const CommandRequest& request, const CommandContext& given, std::ostream& warnings) {
                return answerView(*definition, request, given, warnings);
            },
            context));
    }
    return commands;
}

}  // namespace tarvelo
