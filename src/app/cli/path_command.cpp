#include "app/cli/path_command.hpp"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>

#include "app/files/output_file.hpp"
#include "app/formats/path_formats.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/pictures/view_chart.hpp"
#include "app/views/report_text.hpp"
#include "console/console.hpp"
#include "console/program_end.hpp"
#include "dialogue/presets.hpp"
#include "platform/printer_port.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {

namespace {

struct PathArguments {
    std::vector<std::string> ends;
    CommonOptions options;
};

constexpr const char* kPathFooter =
    "A location is a Maidenhead grid locator of 2 to 8 characters (FN31pr), a\n"
    "latitude and longitude in degrees with hemisphere letters (38N,75W or\n"
    "35.68N,139.69E), a preset destination 1-15 of the menu, or home.\n"
    "\n"
    "Examples:\n"
    "  tarvelo path 45.08N,93.42W 38N,75W --date 6-21 --ssn 100\n"
    "  tarvelo path FN31pr JO01 --sfi 150 --flag 14\n"
    "  tarvelo path 5 --ssn 50 --format csv -o tokyo.csv";

// A path from the home station to a preset is the case of that menu entry
// and keeps its header labels; any other path is a point-to-point case.
void setHeaderLabels(const Location& from, const Location& to, CaseRecord& record) {
    if (from.kind == LocationKind::home && to.kind == LocationKind::preset) {
        record.transmitter.label = from.site.label;
        record.receiver.label = to.site.label;
    } else {
        record.transmitter.label = std::string(kPointToPointTransmitterLabel);
        record.receiver.label = std::string(kPointToPointReceiverLabel);
    }
}

struct PathCase {
    CaseRecord record;
    SolarActivity solar;
    OutputFormat format;
    HourColumns columns;  // the flag among them is the record's
    std::optional<PictureRequest> picture;
    std::unique_ptr<OutputFiles> outputs;
};

// Every argument is checked before anything is computed, printed or written.
PathCase resolvePathCase(const PathArguments& arguments, const CommandContext& context, std::ostream& warnings) {
    const CommonOptions& options = arguments.options;
    const auto [from, to] = resolvePathEnds(arguments.ends, context.stations);
    const CaseDate date = resolveDate(options, context);
    const SolarActivity solar = resolveSolarActivity(options, warnings);
    const std::optional<float> flag = resolveFlag(options);
    PathCase result{CaseRecord{}, solar, resolveFormat(options),
                    HourColumns{flag, options.fot, resolveUtcOffset(options)},
                    resolvePicture(options.plotFile, options.plotSize, options.outputFile), {}};
    result.outputs = resolveOutputs(options, result.picture, context);
    CaseRecord& record = result.record;
    record.transmitter = from.site;
    record.receiver = to.site;
    setHeaderLabels(from, to, record);
    record.month = date.month;
    record.day = date.day;
    record.sunspotNumber = solar.sunspotNumber;
    record.hardCopy = options.print;
    record.flagOn = flag.has_value();
    record.flagFrequency = flag.value_or(0.0f);
    return result;
}

// The report stays as the screen shows it; local time comes after it.
std::string localHoursLine(int offsetMinutes) {
    std::string line = "Local time (" + utcOffsetText(offsetMinutes) + ") at UTC 0 to 23:";
    for (int hour = 0; hour < kHoursPerDay; ++hour) line += " " + localHourText(hour, offsetMinutes);
    return line + '\n';
}

// `path` is a sweep of one path on one date.
PathDay predictPathDay(const PathCase& path) {
    const CaseRecord& record = path.record;
    const Site& from = record.transmitter;
    const Site& to = record.receiver;
    // Dates from the command line are whole days.
    const PathDate date{static_cast<int>(record.month), static_cast<int>(record.day)};
    return runSweep({{from.latitude, from.longitude}, {{to.latitude, to.longitude}}, {date}, path.solar}).front();
}

std::string pathOutput(const PathCase& path, const PathDay& day, PrinterPort& printer) {
    // The paper copy comes from the screen report, whatever the format.
    std::string report;
    if (path.format == OutputFormat::text || path.record.hardCopy) report = reportText(path.record, printer);
    switch (path.format) {
        case OutputFormat::csv:
            return pathCsv(day, path.columns);
        case OutputFormat::json:
            return pathJson(day, path.record.transmitter, path.record.receiver, path.columns);
        case OutputFormat::text:
            break;
    }
    if (path.columns.utcOffsetMinutes) report += localHoursLine(*path.columns.utcOffsetMinutes);
    return report;
}

int runPath(const PathArguments& arguments, const CommandContext& context, std::ostream& out, std::ostream& err) {
    std::ostringstream warnings;
    const PathCase path = resolvePathCase(arguments, context, warnings);
    err << warnings.str();

    // The printer the interactive program would use, reset as at its start.
    const platform::PrinterTarget target = platform::choosePrinter(context.printerVariable ? context.printerVariable->c_str() : nullptr);
    if (path.record.hardCopy) platform::resetParallelPort(target.path);
    platform::DevicePrinter printer(target);
    const PathDay day = predictPathDay(path);
    std::string output;
    try {
        output = pathOutput(path, day, printer);
    } catch (const FatalFault& fault) {
        const bool printing = fault.where().unit == fault_unit::printer;
        reportLine(err, "tarvelo", fatalErrorText(fault) + (printing ? " (printer " + target.path + ")" : ""));
        return kExitFailure;
    }
    return writeOutputs(*path.outputs, output, path.picture,
                        pathChart(day, path.record.transmitter, path.record.receiver, path.columns), out, err);
}

}  // namespace

Command addPathCommand(CLI::App& program, const CommandContext& context) {
    auto arguments = std::make_shared<PathArguments>();
    CLI::App* command = &addCommand(program, "path", "Predict the MUF of one path, hour by hour, for one day.");
    command->footer(kPathFooter);
    addPathEnds(*command, arguments->ends);
    addDateOption(*command, arguments->options);
    addSolarOptions(*command, arguments->options);
    addFlagOption(*command, arguments->options);
    addHourOptions(*command, arguments->options);
    addOutputOptions(*command, arguments->options);
    addPictureOptions(*command, arguments->options);
    addPrintOption(*command, arguments->options);
    return Command{command, [arguments, &context](std::ostream& out, std::ostream& err) {
                       return runPath(*arguments, context, out, err);
                   }};
}

}  // namespace tarvelo
