// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/verify_command.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/cli/progress_bar.hpp"
#include "app/cli/solar_option.hpp"
#include "app/files/input_file.hpp"
#include "app/formats/sounding_file.hpp"
#include "app/formats/sounding_formats.hpp"
#include "app/inputs/ionosonde_stations.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "app/pictures/picture_file.hpp"
#include "app/views/sounding_view.hpp"
#include "app/views/view_text.hpp"
#include "prediction/civil_date.hpp"
#include "prediction/point_map.hpp"

namespace tarvelo {

namespace {

// Scores predicted MUF against measured soundings, from option texts and files to a table and an
// optional picture. The files are merged into one list sorted by station and time, which is cut
// into stations, filtered by confidence and reduced to hourly medians. The resulting report is
// then completed by checkSoundings, and the output and picture are built from it. Its station
// descriptions, work and checks are matched by index, so they must stay in the same order. Figures
// and charts need the checks, which are filled after the case is resolved.
struct VerifyArguments {
    std::vector<std::string> files;
    std::vector<std::string> stations;
    std::string minConfidence;
    bool fit = false;
    std::string nowcastDays;
    std::string rollingHours;
    bool quiet = false;
    CommonOptions options;
};

constexpr float kDefaultMinConfidence = 70.0f;
constexpr int kMostNowcastDays = 7;
constexpr int kMostRollingHours = 72;

constexpr const char* kVerifyFooter =
    "FILE is CSV of soundings whose header names station_id, time, cs and MUFD,\n"
    "or the JSON of a real-time station feed; - is standard input. Several files\n"
    "are merged, and a station's sounding at a time counts once.\n"
    "\n"
    "A station's position comes from the JSON, from --station CODE=LOCATION (any\n"
    "location that path takes), or from the built-in table of the network's\n"
    "ionosondes.\n"
    "\n"
    "Examples:\n"
    "  tarvelo verify soundings.csv --ssn 100\n"
    "  tarvelo verify feed.json soundings.csv --sfi 150 --fit --nowcast 1\n"
    "  tarvelo verify soundings.csv --solar observed.json --rolling 24 --format csv\n"
    "\n"
    "The fitted SSN is a local correction of the model's one input at each\n"
    "station, not a forecast for elsewhere: see the transfer figures.";

// --- Soundings -----------------------------------------------------------------

// A sounding of the merged files, with its place in them.
struct MergedSounding {
    // A view into the codes of a SoundingFile, so the ReadSoundings that holds the files must
    // outlive it.
    std::string_view code;
    std::int64_t nanosecond;
    // Counts through all files in the order they were given, and decides which of two repeated
    // soundings comes first.
    std::size_t order;
    float confidence;
    float mufMhz;
};

struct ReadSoundings {
    std::vector<SoundingFile> files;
    std::vector<MergedSounding> soundings;  // by station, then time, each (station, time) once
};

std::string fileName(const std::string& path) { return path == "-" ? "standard input" : path; }

ReadSoundings readSoundings(const std::vector<std::string>& paths) {
    // The stream is used up by its first reading, so a second "-" is refused before any file is
    // opened.
    if (std::count(paths.begin(), paths.end(), "-") > 1)
        throw UsageError("-: standard input can be read only once; give it as one FILE");
    ReadSoundings read;
    for (const std::string& path : paths) {
        const std::string text =
            readLimitedInputFile(fileName(path), path, "a file of soundings", kLargestSoundingFile);
        read.files.push_back(readSoundingFile(text, fileName(path)));
    }
    // Views of the codes are taken only once every file is in the list, so its growth can no
    // longer move the files they come from. The size before each insertion serves as the running
    // order: 0 for the first sounding, and on from one file into the next.
    for (const SoundingFile& file : read.files) {
        for (const Sounding& sounding : file.soundings)
            read.soundings.push_back({file.codes[sounding.station], sounding.nanosecond, read.soundings.size(),
                                      sounding.confidence, sounding.mufMhz});
    }
    // Ties references, so nothing is copied in a comparison. Including the order makes every key
    // different, which gives std::sort, which is not stable, just one possible result.
    const auto key = [](const MergedSounding& s) { return std::tie(s.code, s.nanosecond, s.order); };
    std::sort(read.soundings.begin(), read.soundings.end(),
              [&](const MergedSounding& a, const MergedSounding& b) { return key(a) < key(b); });
    // The first read of a repeated station and time is the one kept.
    read.soundings.erase(std::unique(read.soundings.begin(), read.soundings.end(),
                                     [](const MergedSounding& a, const MergedSounding& b) {
                                         // The order is left out here, or no two entries would
                                         // ever match. With the same station and time at orders 3
                                         // and 17, the sort puts 3 first and std::unique keeps it.
                                         // Confidence plays no part at this step.
                                         return a.code == b.code && a.nanosecond == b.nanosecond;
                                     }),
                         read.soundings.end());
    return read;
}

// The set holds views too, so it is usable only as long as the soundings read.
std::set<std::string_view> codesIn(const ReadSoundings& read) {
    std::set<std::string_view> codes;
    for (const SoundingFile& file : read.files) codes.insert(file.codes.begin(), file.codes.end());
    return codes;
}

// --- Stations ------------------------------------------------------------------

struct GivenPosition {
    // Degrees, north and east positive.
    float north;
    float east;
    std::string name;
};

// Keyed by the code as the files spell it, whatever case the option used. The transparent
// std::less<> lets stationInfo look up a string_view without building a string.
std::map<std::string, GivenPosition, std::less<>> resolveStationOptions(const std::vector<std::string>& given,
                                                                       const std::set<std::string_view>& codes,
                                                                       const CommandContext& context) {
    std::map<std::string, GivenPosition, std::less<>> positions;
    for (const std::string& entry : given) {
        const std::size_t equals = entry.find('=');
        const std::string written = entry.substr(0, std::min(equals, entry.size()));
        // Cut at the first equals sign; whatever follows it, further signs included, is left to
        // parseLocation.
        if (equals == std::string::npos || !isStationCode(written))
            throw badArgument("--station", entry, "write CODE=LOCATION, as in AL945=45.07N,83.56W");
        // In either case, as the file writes it.
        const auto found = std::find_if(codes.begin(), codes.end(),
                                        [&](std::string_view code) { return equalsIgnoringCase(code, written); });
        // A station in none of the files is refused, so a mistyped code does not pass unnoticed.
        if (found == codes.end()) throw badArgument("--station", entry, "no file has soundings of station " + written);
        const std::string code(*found);
        const Location location = parseLocation("--station", entry.substr(equals + 1), context.stations);
        // The site's longitude counts west as positive, so 83.56W becomes -83.56 east. Subtracting
        // from zero also keeps longitude 0 a plain 0, where a negation would give -0. As the key
        // is the files' spelling, al945=... after AL945=... counts as the same station given
        // twice.
        if (!positions.emplace(code, GivenPosition{location.site.latitude, 0.0f - location.site.longitude, ""}).second)
            throw badArgument("--station", entry, "station " + code + " is given twice");
    }
    return positions;
}

// Looks for a position in the order --station, the files as given, the built-in table, and raises
// a UsageError when none has it. An option replaces the position alone: the name shown with it is
// still the built-in one, or empty for a station the table lacks.
SoundingStationInfo stationInfo(std::string_view code, const std::map<std::string, GivenPosition, std::less<>>& options,
                                const ReadSoundings& read) {
    // A string of its own, because the result goes into the report, which outlives the files the
    // view points into.
    const std::string name(code);
    const IonosondeStation* known = findIonosondeStation(code);
    const std::string knownName = known ? known->name : "";
    if (const auto given = options.find(code); given != options.end())
        return {name, knownName, given->second.north, given->second.east};
    // The first file that describes the station wins, even when a later one gives another
    // position. Its name is used if it has one, otherwise the built-in name.
    for (const SoundingFile& file : read.files) {
        for (const SoundingStation& station : file.stations)
            if (station.code == code)
                return {name, station.name.empty() ? knownName : station.name, station.north, station.east};
    }
    if (known) return {name, knownName, known->north, known->east};
    throw UsageError("station " + name + " has no position: no file gives one and the built-in table has no " + name +
                     "; give --station " + name + "=LOCATION");
}

TimedSounding timedSounding(const MergedSounding& sounding) {
    // Days before 1970 count down, so the division rounds toward minus infinity.
    std::int64_t day = sounding.nanosecond / kNanosecondsPerDay;
    // C++ division truncates toward zero. One nanosecond before 1970 gives day 0 and remainder -1,
    // so the day becomes -1 and the time within it falls in hour 23. An exact midnight leaves
    // remainder 0 and needs no step back.
    if (sounding.nanosecond % kNanosecondsPerDay < 0) --day;
    // Never negative after the correction, so the hour is 0 to 23, as the arrays indexed by hour
    // require.
    const std::int64_t inDay = sounding.nanosecond - day * kNanosecondsPerDay;
    return {static_cast<int>(day), static_cast<int>(inDay / kNanosecondsPerHour), sounding.mufMhz};
}

// --- The case --------------------------------------------------------------------

struct VerifyCase {
    // Complete except for its checks, which runVerify adds.
    SoundingReport report;
    OutputFormat format;
    std::optional<PictureRequest> picture;
    std::unique_ptr<OutputFiles> outputs;
};

float resolveMinConfidence(const std::string& text) {
    if (text.empty()) return kDefaultMinConfidence;
    const std::optional<float> value = readNumber(text);
    // Both ends are allowed: 0 and 100 are valid thresholds.
    if (!value || *value < 0.0f || *value > 100.0f)
        throw badArgument("--min-cs", text, "the least autoscaling confidence is 0 to 100");
    return *value;
}

// An option left out gives 0, which stands for "not asked for"; the range for a written value
// starts at 1, so the two cannot be confused.
int resolveOptionalWhole(const std::string& name, const std::string& text, int highest, const std::string& what) {
    return text.empty() ? 0 : resolveWholeOption(name, text, 1, highest, what);
}

// The given activity of every date, each date taking its month's from tables.
std::string resolveSolar(const VerifyArguments& arguments, const std::set<int>& days, const CommandContext& context,
                         SoundingCheckWork& work, std::ostream& warnings) {
    // Resolved once for all dates, so tables are read once however many days the soundings cover.
    const SolarChoice choice = resolveSolarChoice(arguments.options, context, warnings);
    // Remembers each month's activity: thirty days of one June cost one lookup and at most one
    // round of its warnings. solarActivityIn removes repeats only within a single call, so calling
    // it for every day would repeat them.
    std::map<YearMonth, SolarActivity> ofMonth;
    for (const int day : days) {
        const CivilDate date = civilDateOf(day);
        const YearMonth month{date.year, date.month};
        if (!ofMonth.contains(month))
            ofMonth.emplace(month, solarActivityIn(choice, {date.month}, date.year, context, warnings).front());
        // Every date gets an entry, also when a single value serves them all.
        work.sunspotsOfDay[day] = ofMonth.at(month).sunspotNumber;
    }
    if (choice.value) return solarText(*choice.value);
    std::string text = "each date's month from the solar cycle tables:";
    for (const auto& [month, activity] : ofMonth)
        text += " " + yearMonthText(month) + " SSN " + shortestDecimal(activity.sunspotNumber);
    return text;
}

VerifyCase resolveVerifyCase(const VerifyArguments& arguments, const CommandContext& context, std::ostream& warnings) {
    const CommonOptions& options = arguments.options;
    // The options are settled before the soundings are read, so a mistake in one of them is
    // reported without reading large files first.
    const OutputFormat format = resolveFormat(options);
    const float minConfidence = resolveMinConfidence(arguments.minConfidence);
    SoundingCheckWork work;
    work.fit = arguments.fit;
    work.nowcastDays = resolveOptionalWhole("--nowcast", arguments.nowcastDays, kMostNowcastDays, "the days");
    work.rollingHours = resolveOptionalWhole("--rolling", arguments.rollingHours, kMostRollingHours, "the hours");
    work.threads = everyCore();
    const std::optional<PictureRequest> picture = resolvePicture(options.plotFile, options.plotSize, options.outputFile);
    std::unique_ptr<OutputFiles> outputs = resolveOutputs(options, picture, context);

    const ReadSoundings read = readSoundings(arguments.files);
    const auto stationOptions = resolveStationOptions(arguments.stations, codesIn(read), context);
    SoundingReport report;
    std::set<int> days;
    // Each turn takes one station's run of soundings. This relies on the sort by code: unsorted, a
    // station would be split into several entries.
    for (auto first = read.soundings.begin(); first != read.soundings.end();) {
        const auto end = std::find_if(first, read.soundings.end(),
                                      [&](const MergedSounding& s) { return s.code != first->code; });
        std::vector<TimedSounding> kept;
        for (auto sounding = first; sounding != end; ++sounding)
            if (sounding->confidence == -1.0f || sounding->confidence >= minConfidence)
                kept.push_back(timedSounding(*sounding));
        // A station with nothing left is passed over before its position is looked up, so one
        // without a position stops the command only if it has soundings to score.
        if (!kept.empty()) {
            const SoundingStationInfo info = stationInfo(first->code, stationOptions, read);
            CheckedStation station{stationPaths(info.north, info.east), info.north, info.east,
                                   hourlyMedians(std::move(kept))};
            // Collects just the dates that have a measured hour; the solar activity is resolved
            // for these and no others.
            for (const MeasuredHour& hour : station.hours) days.insert(hour.dayNumber);
            // Added in step with the work's station below, since both are later read by the same
            // index.
            report.stations.push_back(info);
            work.stations.push_back(std::move(station));
        }
        first = end;
    }
    // Reached for files without soundings as well as when the threshold removed them all.
    if (work.stations.empty())
        throw UsageError("no soundings to verify: the files hold none with a MUF and a confidence of at least " +
                         shortestDecimal(minConfidence) + " (--min-cs)");
    // Needs the full set of dates, and writes each one's sunspot number into the work, so it has
    // to come before the work is moved into the report.
    report.solarText = resolveSolar(arguments, days, context, work, warnings);
    report.work = std::move(work);
    return {std::move(report), format, picture, std::move(outputs)};
}

std::string verifyOutput(const VerifyCase& verify) {
    switch (verify.format) {
        case OutputFormat::csv:
            return soundingCsv(verify.report);
        case OutputFormat::json:
            return soundingJson(verify.report);
        // GeoJSON has no form of its own here and gets the text. Naming each format without a
        // default lets a compiler warn when a new one is added.
        case OutputFormat::text:
        case OutputFormat::geojson:
            break;
    }
    return soundingText(verify.report);
}

// Valid only after checkSoundings has filled the checks. Figures are rounded to one decimal, so a
// bias of -0.84 reads "bias -0.8".
std::string figuresLabel(const SoundingReport& report, std::size_t index) {
    const ErrorFigures figures = stationFigures(report.work.stations[index], report.checks[index]).figures();
    const auto mhz = [](double value) {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(1);
        text << value;
        return text.str();
    };
    return "bias " + mhz(figures.biasMhz) + ", RMSE " + mhz(figures.rmseMhz) + " MHz";
}

// Each station's hours averaged over the dates, the measured medians as they are.
SoundingPanel stationPanel(const SoundingReport& report, std::size_t index) {
    // Row for row, the checked hours belong to the measured ones; the loop below reads both with
    // one index.
    const std::vector<MeasuredHour>& hours = report.work.stations[index].hours;
    const std::vector<CheckedHour>& checked = report.checks[index].hours;
    const SoundingStationInfo& info = report.stations[index];
    SoundingPanel panel{info.code + (info.name.empty() ? "" : " " + info.name), figuresLabel(report, index), {}, {}, {}};
    // Sums and counts start at zero for each hour of the day. The nowcast has its own count
    // because some rows have none.
    std::array<double, kHoursPerDay> predicted{};
    std::array<double, kHoursPerDay> nowcast{};
    std::array<int, kHoursPerDay> dates{};
    std::array<int, kHoursPerDay> nowcastDates{};
    for (std::size_t row = 0; row < hours.size(); ++row) {
        const auto hour = static_cast<std::size_t>(hours[row].hour);
        // Every measured median stays a point of its own, so an hour seen on five dates gives five
        // points and one predicted average.
        panel.measured.push_back({hours[row].hour, hours[row].measuredMhz});
        predicted[hour] += checked[row].predictedMhz;
        ++dates[hour];
        if (checked[row].nowcastMhz) {
            nowcast[hour] += *checked[row].nowcastMhz;
            ++nowcastDates[hour];
        }
    }
    for (std::size_t hour = 0; hour < kHoursPerDay; ++hour) {
        // Hours without dates are left unset, which also avoids dividing by zero. With 10.0 and
        // 12.0 MHz predicted at one hour on two dates and a nowcast of 12.4 on the second alone,
        // the chart gets 11.0 and 12.4; dividing the nowcast by both dates would give 6.2.
        if (dates[hour] > 0) panel.predicted[hour] = static_cast<float>(predicted[hour] / dates[hour]);
        if (nowcastDates[hour] > 0) panel.nowcast[hour] = static_cast<float>(nowcast[hour] / nowcastDates[hour]);
    }
    return panel;
}

SoundingChart soundingChart(const SoundingReport& report) {
    // The last value tells the chart whether a nowcast was asked for, even if no hour obtained
    // one.
    SoundingChart chart{{"MUF(3000) measured by ionosondes and predicted, by UTC hour",
                         "Solar activity: " + report.solarText},
                        {},
                        report.work.nowcastDays > 0};
    for (std::size_t index = 0; index < report.stations.size(); ++index)
        chart.panels.push_back(stationPanel(report, index));
    return chart;
}

int runVerify(const VerifyArguments& arguments, const CommandContext& context, std::ostream& out, std::ostream& err) {
    // Gathered while the case is resolved and written once that succeeds; if it throws, the error
    // stands without them.
    std::ostringstream warnings;
    VerifyCase verify = resolveVerifyCase(arguments, context, warnings);
    err << warnings.str();
    {
        // Kept in a block of its own, so the display has ended before any output is written.
        ProgressDisplay progress(context.progressTerminal, arguments.quiet, "stations", err);
        verify.report.work.progress = progress.count();
        verify.report.checks = checkSoundings(verify.report.work);
        // Cleared because the report lives on after the display that the count came from.
        verify.report.work.progress = nullptr;
    }
    // Made before the picture and written after it, together with it.
    const std::string output = verifyOutput(verify);
    if (!verify.picture) return verify.outputs->write({output}, out, err);
    // Drawn before anything is written, so that a picture that fails leaves nothing.
    const std::string picture = soundingPictureBytes(*verify.picture, soundingChart(verify.report));
    // Text first, then picture; without a picture the list holds the text alone.
    return verify.outputs->write({output, picture}, out, err);
}

}  // namespace

Command addVerifyCommand(CLI::App& program, const CommandContext& context) {
    // Shared with the returned action: the parser fills these fields after this function has
    // returned, and the action reads them later still. The context is held by reference and must
    // outlive the command.
    auto arguments = std::make_shared<VerifyArguments>();
    CLI::App* command =
        &addCommand(program, "verify", "Score the model's MUF against ionosonde soundings.");
    command->footer(kVerifyFooter);
    command->add_option("files", arguments->files, "the files of soundings, CSV or JSON; - for standard input")
        ->option_text("FILE...")
        ->required();
    // Without this limit a repeatable option would go on taking values, and in "--station
    // AL945=45.07N,83.56W feed.json" the file would be read as a second station.
    command->add_option("--station", arguments->stations, "the position of a station: CODE=LOCATION")
        ->type_name("CODE=LOCATION")
        ->allow_extra_args(false);
    // Numbers are kept as text, so an option left out shows as empty and the resolve functions can
    // refuse a bad value in their own words.
    command->add_option("--min-cs", arguments->minConfidence, "keep soundings of this confidence or more (default 70)")
        ->type_name("N");
    // The flag takes no value: --fit=false is refused.
    command->add_flag("--fit", arguments->fit, "fit the SSN to each station and date")->disable_flag_override();
    command->add_option("--nowcast", arguments->nowcastDays, "predict each date with the SSN fitted to N days before")
        ->type_name("N");
    command->add_option("--rolling", arguments->rollingHours, "predict each hour with the SSN fitted to H hours before")
        ->type_name("H");
    addSolarOptions(*command, arguments->options);
    addOutputOptions(*command, arguments->options);
    addPictureOptions(*command, arguments->options);
    addQuietOption(*command, arguments->quiet);
    return Command{command, [arguments, &context](std::ostream& out, std::ostream& err) {
                       return runVerify(*arguments, context, out, err);
                   }};
}

}  // namespace tarvelo
