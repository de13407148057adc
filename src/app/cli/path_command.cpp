// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/path_command.hpp"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>

#include "app/cli/command_request.hpp"
#include "app/cli/solar_option.hpp"
#include "app/files/output_file.hpp"
#include "app/formats/path_formats.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/pictures/view_chart.hpp"
#include "app/views/report_text.hpp"
#include "app/views/view_text.hpp"
#include "console/number_format.hpp"
#include "console/console.hpp"
#include "console/program_end.hpp"
#include "dialogue/presets.hpp"
#include "platform/printer_port.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

constexpr const char* kPathFooter =
    "A location is a Maidenhead grid locator of 2 to 8 characters (FN31pr), a\n"
    "latitude and longitude in degrees with hemisphere letters (38N,75W or\n"
    "35.68N,139.69E), a preset destination 1-15 of the menu, or home.\n"
    "\n"
    "Examples:\n"
    "  tarvelo path 45.08N,93.42W 38N,75W --date 6-21 --ssn 100\n"
    "  tarvelo path FN31pr JO01 --sfi 150 --flag 14\n"
    "  tarvelo path 5 --ssn 50 --format csv -o tokyo.csv\n"
    "  tarvelo path FN31pr PM95 --sfi 150 --both\n"
    "\n"
    "--ssn is on the sunspot scale published before 2015, which the model\n"
    "follows; today's published numbers are higher. --sfi or --solar is safer.";

// A path from the home station to a preset is the case of that menu entry
// and keeps its names and header words; any other path is a point-to-point
// case.
void setHeaderLabels(const Location& from, const Location& to, const Stations& stations, CaseRecord& record) {
    if (from.kind == LocationKind::home && to.kind == LocationKind::preset) {
        record.receiverWord = stations.destination(to.preset)->receiverWord;
    } else {
        record.transmitter.label = std::string(kPointToPointTransmitterName);
        record.receiver.label = std::string(kPointToPointReceiverName);
        record.blankAfterReceiver = false;
    }
}

struct PathCase {
    CaseRecord record;  // the report's, whose ends may be "Transmitter" and "Receiver"
    Site from;          // the ends by the names that the other outputs give them
    Site to;
    SolarActivity solar;
    OutputFormat format;
    HourColumns columns;  // the flag among them is the record's
    std::string localZone;  // the system zone's name, for --tz local
    std::optional<PictureRequest> picture;
    std::shared_ptr<OutputFiles> outputs;
    std::vector<PathWay> ways;
};

Position transmitterOf(const PathCase& path) {
    return {path.record.transmitter.latitude, path.record.transmitter.longitude};
}
Position receiverOf(const PathCase& path) { return {path.record.receiver.latitude, path.record.receiver.longitude}; }

// Every argument is checked before anything is computed, printed or written.
PathCase resolvePathCase(const CommandRequest& arguments, const CommandContext& context, std::ostream& warnings) {
    const CommonOptions& options = arguments.options;
    const auto [from, to] = resolvePathEnds(arguments.ends, context);
    const CaseDate date = resolveDate(options, context);
    const SolarActivity solar = solarActivityIn(resolveSolarChoice(options, context, warnings),
                                                {static_cast<int>(date.month)}, givenYear(options, context), context, warnings)
                                    .front();
    const std::optional<float> flag = resolveFlag(options);
    const std::optional<LocalTime> local = resolveLocalTime(
        options, resolveYear(options, context), {static_cast<int>(date.month), static_cast<int>(date.day)});
    PathCase result{CaseRecord{}, from.site, to.site, solar, resolveFormat(options),
                    HourColumns{flag, options.fot, local ? std::optional(local->offsetMinutes) : std::nullopt,
                                solar.published.has_value()},
                    local ? local->zone : std::string(), resolveRequestPicture(arguments), {},
                    resolvePathWays(options)};
    requireLongPath(result.ways, {from.site.latitude, from.site.longitude}, {to.site.latitude, to.site.longitude});
    result.outputs = resolveRequestOutputs(arguments, result.picture, context);
    CaseRecord& record = result.record;
    record.transmitter = from.site;
    record.receiver = to.site;
    setHeaderLabels(from, to, context.stations, record);
    record.month = date.month;
    record.day = date.day;
    record.sunspotNumber = solar.sunspotNumber;
    record.hardCopy = options.print;
    record.flagOn = flag.has_value();
    record.flagFrequency = flag.value_or(0.0f);
    return result;
}

// The report stays as the screen shows it; local time comes after it.
std::string localHoursLine(int offsetMinutes, const std::string& zone) {
    std::string line = "Local time (" + localTimeName(offsetMinutes, zone) + ") at UTC 0 to 23:";
    for (int hour = 0; hour < kHoursPerDay; ++hour) line += " " + localClockText(hour, offsetMinutes);
    return line + '\n';
}

// `path` is a sweep of one path on one date, the way asked for.
PathDay predictPathDay(const PathCase& path, PathWay way) {
    const CaseRecord& record = path.record;
    // Dates from the command line are whole days.
    const PathDate date{static_cast<int>(record.month), static_cast<int>(record.day)};
    return runSweep({transmitterOf(path), {receiverOf(path)}, {date}, {path.solar}, way}).front();
}

// A path-day for each way asked for, in order.
std::vector<PathDay> predictPathDays(const PathCase& path) {
    std::vector<PathDay> days;
    for (const PathWay way : path.ways) days.push_back(predictPathDay(path, way));
    return days;
}

// The JSON gives the long path's MUFs whichever way is asked for.
std::optional<DayTable> longPathMufs(const PathCase& path, const std::vector<PathDay>& days) {
    for (const PathDay& day : days) {
        if (day.way == PathWay::longPath) return day.mufs;
    }
    if (whyNoLongPath(transmitterOf(path), receiverOf(path))) return std::nullopt;
    return predictPathDay(path, PathWay::longPath).mufs;
}

constexpr std::string_view kLongPathNote = "Long path: the other way round the great circle";

ReportPath reportPath(const PathDay& day) {
    const bool longPath = day.way == PathWay::longPath;
    return {day.rangeBearing, day.mufs, longPath ? kLongPathNote : std::string_view()};
}

// Both ways side by side: the heading of both ranges and bearings, then
// the two MUFs of every UTC hour.
std::string bothPathsText(const PathCase& path, const std::vector<PathDay>& days) {
    const PathDay& shortDay = days.front();
    const PathDay& longDay = days.back();
    std::string text;
    for (const std::string& line : pathHeading("MUF by UTC hour, short path and long path", path.from, path.to,
                                               dateText(shortDay.date), shortDay))
        text += line + '\n';
    text += longPathRangeLine(longDay.rangeBearing) + "\n\n";
    text += "UTC  Short   Long\n";
    for (int hour = 0; hour < kHoursPerDay; ++hour) {
        const std::size_t label = static_cast<std::size_t>(hour);
        text += padLeft(std::to_string(hour), 3) + padLeft(formatFixedField(shortDay.mufs[label], 3, 1), 7) +
                padLeft(formatFixedField(longDay.mufs[label], 3, 1), 7) + '\n';
    }
    text += "\nMUF in MHz at each UTC hour, the short path and the long path.\n";
    return text;
}

std::string pathText(const PathCase& path, const std::vector<PathDay>& days, const std::string& report) {
    std::string text = days.size() > 1 ? bothPathsText(path, days) : report;
    // The report shows the sunspot number; where it came from follows it.
    if (days.size() == 1 && path.solar.published) text += "Solar activity: " + solarText(path.solar) + '\n';
    if (path.columns.utcOffsetMinutes) text += localHoursLine(*path.columns.utcOffsetMinutes, path.localZone);
    return text;
}

std::string pathOutput(const PathCase& path, const std::vector<PathDay>& days, PrinterPort& printer) {
    // The paper copy comes from the screen report of the first way, whatever
    // the format.
    std::string report;
    if (path.format == OutputFormat::text || path.record.hardCopy)
        report = reportText(path.record, reportPath(days.front()), printer);
    switch (path.format) {
        case OutputFormat::csv:
            return pathCsv(days, path.columns);
        case OutputFormat::json:
            return pathJson(days.front(), longPathMufs(path, days), path.from, path.to, path.columns);
        case OutputFormat::text:
        case OutputFormat::geojson:
            break;
    }
    return pathText(path, days, report);
}

// Both ways give both curves, each with its bearing in the key.
CurveChart pathPicture(const PathCase& path, const std::vector<PathDay>& days) {
    CurveChart chart = pathChart(days.front(), path.from, path.to, path.columns);
    if (days.size() > 1) {
        const auto label = [](const std::string& name, const PathDay& day) {
            return name + ", bearing " + wholeText(day.rangeBearing.bearingDegrees) + " degrees";
        };
        chart.title.front() += ", short path and long path";
        chart.mufLabel = label("Short path", days.front());
        chart.secondCurve = LabelledCurve{days.back().mufs, label("Long path", days.back())};
    }
    return chart;
}

CommandAnswer answerPath(const CommandRequest& request, const CommandContext& context, std::ostream& warnings) {
    const PathCase path = resolvePathCase(request, context, warnings);

    // The printer the interactive program would use, reset as at its start.
    const platform::PrinterTarget target = platform::choosePrinter(context.printerVariable ? context.printerVariable->c_str() : nullptr);
    if (path.record.hardCopy) platform::resetParallelPort(target.path);
    platform::DevicePrinter printer(target);
    const std::vector<PathDay> days = predictPathDays(path);
    CommandAnswer answer{{}, {}, path.outputs};
    try {
        answer.text = pathOutput(path, days, printer);
    } catch (const FatalFault& fault) {
        const bool printing = fault.where().unit == fault_unit::printer;
        throw SystemRefusal(fatalErrorText(fault) + (printing ? " (printer " + target.path + ")" : ""));
    }
    if (path.picture) answer.pictures = {drawRequestPicture(request, *path.picture, "", pathPicture(path, days))};
    return answer;
}

}  // namespace

Command addPathCommand(CLI::App& program, const CommandContext& context) {
    auto arguments = std::make_shared<CommandRequest>();
    CLI::App* command = &addCommand(program, "path", "Predict the MUF of one path, hour by hour, for one day.");
    command->footer(kPathFooter);
    addPathEnds(*command, arguments->ends);
    addDateOption(*command, arguments->options);
    addSolarOptions(*command, arguments->options);
    addFlagOption(*command, arguments->options);
    addHourOptions(*command, arguments->options);
    addOutputOptions(*command, arguments->options);
    addPictureOptions(*command, arguments->options);
    addPathWayOptions(*command, arguments->options);
    addPrintOption(*command, arguments->options);
    return answeringCommand(*command, arguments, answerPath, context);
}

}  // namespace tarvelo
