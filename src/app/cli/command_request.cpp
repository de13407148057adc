// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/command_request.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

// One entry for each option, in the order the help of a command lists them.
const std::array kOptions = {
    OptionEntry{.name = "to",
                .help = "the path's end",
                .kind = OptionKind::location,
                .parameter = "to",
                .label = "To"},
    OptionEntry{.name = "from",
                .help = "where the paths start; the home station when left out",
                .kind = OptionKind::location,
                .parameter = "from",
                .label = "From"},
    OptionEntry{.name = "--date",
                .typeName = "M-D",
                .help = "M-D, YYYY-MM-DD, today (default), tomorrow, yesterday",
                .parameter = "date",
                .label = "Date",
                .text = [](CommandRequest& r) -> std::string& { return r.options.date; }},
    OptionEntry{.name = "--month",
                .typeName = "M",
                .help = "the month, 1 to 12 (default: this month in UTC)",
                .parameter = "month",
                .label = "Month",
                .text = [](CommandRequest& r) -> std::string& { return r.month; }},
    OptionEntry{.name = "--day",
                .typeName = "D",
                .help = "the day of each month, 1 to 28 (default 15)",
                .parameter = "day",
                .label = "Day",
                .text = [](CommandRequest& r) -> std::string& { return r.day; }},
    OptionEntry{.name = "--ssn",
                .typeName = "N",
                .help = "the smoothed sunspot number, 0 or more",
                .parameter = "ssn",
                .label = "SSN",
                .text = [](CommandRequest& r) -> std::string& { return r.options.sunspotNumber; }},
    OptionEntry{.name = "--sfi",
                .typeName = "F",
                .help = "or the smoothed 10.7 cm solar flux, 65 or more",
                .parameter = "sfi",
                .label = "SFI",
                .text = [](CommandRequest& r) -> std::string& { return r.options.solarFlux; }},
    OptionEntry{.name = "--solar",
                .typeName = "FILE",
                .help = "or each month's smoothed flux from a solar cycle table",
                .kind = OptionKind::list},
    OptionEntry{.name = "--to-file",
                .typeName = "FILE",
                .help = "the destinations listed in FILE instead of the presets"},
    OptionEntry{.name = "--bands",
                .typeName = "LIST",
                .help = "only these bands, in metres: 80,40,20 (default: all)",
                .parameter = "bands",
                .label = "Bands",
                .text = [](CommandRequest& r) -> std::string& { return r.bands; }},
    OptionEntry{.name = "--hour",
                .typeName = "H",
                .help = "the UTC hour 0 to 23, now (the default) or all",
                .parameter = "hour",
                .label = "Hour",
                .text = [](CommandRequest& r) -> std::string& { return r.map.hour; }},
    OptionEntry{.name = "--band",
                .typeName = "BAND",
                .help = "where this band is good, open or closed: 20m, 15m, ...",
                .parameter = "band",
                .label = "Band",
                .text = [](CommandRequest& r) -> std::string& { return r.map.band; }},
    OptionEntry{.name = "--projection",
                .typeName = "NAME",
                .help = "azimuthal (default), centred on FROM, or world",
                .parameter = "projection",
                .label = "Projection",
                .text = [](CommandRequest& r) -> std::string& { return r.map.projection; }},
    OptionEntry{.name = "--step",
                .typeName = "DEG",
                .help = "the step of the CSV and JSON grid (default 2)",
                .parameter = "step",
                .label = "Step",
                .text = [](CommandRequest& r) -> std::string& { return r.map.step; }},
    OptionEntry{.name = "--mark",
                .typeName = "LOC",
                .help = "mark these places on the picture; all: every destination",
                .kind = OptionKind::list,
                .parameter = "mark",
                .label = "Mark",
                .list = [](CommandRequest& r) -> std::vector<std::string>& { return r.map.marks; }},
    OptionEntry{.name = "--grid-squares",
                .help = "draw the Maidenhead fields on the picture",
                .kind = OptionKind::flag,
                .parameter = "grid_squares",
                .label = "Grid squares",
                .flag = [](CommandRequest& r) -> bool& { return r.map.gridSquares; }},
    OptionEntry{.name = "--threads", .typeName = "N", .help = "work on N threads (default: every core)"},
    OptionEntry{.name = "--bare",
                .help = "the PNG picture is the world map alone, with a world file",
                .kind = OptionKind::flag},
    OptionEntry{.name = "--levels",
                .typeName = "LIST",
                .help = "GeoJSON's lines at these MHz (default: the bands' edges)"},
    OptionEntry{.name = "--flag",
                .typeName = "MHZ",
                .help = "flag the hours whose MUF reaches MHZ",
                .parameter = "flag",
                .label = "Flag",
                .text = [](CommandRequest& r) -> std::string& { return r.options.flag; }},
    // The views' text and heat maps have no room for it; bands shows it as "good".
    OptionEntry{.name = "--fot",
                .help = "add the FOT, 0.85 x MUF, to CSV, JSON and path's picture",
                .kind = OptionKind::flag,
                .parameter = "fot",
                .label = "FOT",
                .flag = [](CommandRequest& r) -> bool& { return r.options.fot; }},
    OptionEntry{.name = "--tz",
                .typeName = "+HH:MM",
                .help = "also give local time at this offset from UTC, or local",
                .parameter = "tz",
                .label = "Time zone",
                .text = [](CommandRequest& r) -> std::string& { return r.options.utcOffset; }},
    OptionEntry{.name = "--format", .typeName = "FORMAT", .help = "text (default), csv or json"},
    OptionEntry{.name = "-o,--output", .typeName = "FILE", .help = "write to FILE instead of standard output"},
    OptionEntry{.name = "--plot", .typeName = "FILE", .help = "also draw a picture in FILE: .png, .svg or .pdf"},
    OptionEntry{.name = "--size",
                .typeName = "WxH",
                .help = "the picture's size (default 1200x700)",
                .parameter = "size",
                .label = "Size",
                .text = [](CommandRequest& r) -> std::string& { return r.options.plotSize; }},
    OptionEntry{.name = "--long-path",
                .help = "the long path: the other way round the great circle",
                .kind = OptionKind::flag,
                .parameter = "long_path",
                .label = "Long path",
                .flag = [](CommandRequest& r) -> bool& { return r.options.longPath; }},
    OptionEntry{.name = "--both",
                .help = "the short and the long path side by side",
                .kind = OptionKind::flag,
                .parameter = "both",
                .label = "Both paths",
                .flag = [](CommandRequest& r) -> bool& { return r.options.bothPaths; }},
    OptionEntry{.name = "--print", .help = "also send the report to the printer", .kind = OptionKind::flag},
};

// Counts letters, digits and the hyphen as part of an option's name. inPageWords uses it both to
// find where a name ends and to see whether a word is already under way before it, so the hyphen
// inside "--grid-squares" does not split that name. The cast is needed because isalnum is
// undefined for a negative char, which a byte of UTF-8 text can be.
bool optionCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-'; }

}  // namespace

// Both ways of asking for a picture end in one resolvePicture call, so they share its rules for
// type and size. An empty result means that no picture is to be drawn, and the size limit is then
// skipped.
std::optional<PictureRequest> resolveRequestPicture(const CommandRequest& request, MapFormats mapFormats) {
    const CommonOptions& options = request.options;
    // A pictureType wins over --plot and becomes a made-up file name: "svg" gives "picture.svg".
    // With neither given the path is empty.
    const std::string path = request.pictureType.empty() ? options.plotFile : "picture." + request.pictureType;
    std::optional<PictureRequest> picture = resolvePicture(path, options.plotSize, options.outputFile, mapFormats);
    const std::optional<PictureSize>& most = request.mostPictureSize;
    // Each side is held to its own limit, not the area: with at most 2000x1000, a picture of
    // 1000x1200 is refused although it has fewer pixels. A size equal to the limit passes, and a
    // request without mostPictureSize has no limit here.
    if (picture && most && (picture->size.width > most->width || picture->size.height > most->height)) {
        throw badArgument("--size", options.plotSize,
                          "at most " + std::to_string(most->width) + "x" + std::to_string(most->height) + " here");
    }
    return picture;
}

// The result may be null, so a caller must test it before use. An empty picture is passed on as it
// is, since a command can write output without drawing anything.
std::shared_ptr<OutputFiles> resolveRequestOutputs(const CommandRequest& request,
                                                   const std::optional<PictureRequest>& picture,
                                                   const CommandContext& context) {
    // Without outputs in the context nothing is resolved, so the file options are not even looked
    // at on this way.
    if (!context.outputs) return nullptr;
    return resolveOutputs(request.options, picture, context);
}

namespace {

// Hands the work to the request's drawing when there is one, along with the key and the weight;
// otherwise render runs at once and the key has no effect. The renders given here hold references
// to their caller's arguments, so they must not be kept and run after this call has returned.
std::string drawn(const CommandRequest& request, PictureSize size, const std::string& key,
                  const std::function<std::string()>& render) {
    return request.drawing != nullptr ? request.drawing->draw(key, pictureWeight(size), render) : render();
}

}  // namespace

// The weight is the number of pixels: 1200x700 gives 840000. Each side is widened before the
// multiplication, because a product formed in a narrower type could overflow before it was
// converted.
std::size_t pictureWeight(PictureSize size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

// pictureBytes sits inside the lambda so that the chart is drawn only if and when drawn() calls
// for it, not while the arguments are being prepared.
std::string drawRequestPicture(const CommandRequest& request, const PictureRequest& picture, const std::string& key,
                               const Chart& chart) {
    return drawn(request, picture.size, key, [&] { return pictureBytes(picture, chart); });
}

// A map can come with further files, hence a list. With a drawing in the request the list has
// exactly one entry, the first that mapPictureFiles returns; that function must therefore put the
// picture first and never return an empty list.
std::vector<std::string> drawRequestPicture(const CommandRequest& request, const PictureRequest& picture,
                                            const std::string& key, const MapPicture& map) {
    // The page asks for the picture alone, never for the files beside it.
    if (request.drawing != nullptr)
        return {drawn(request, picture.size, key, [&] { return mapPictureFiles(picture, map).front(); })};
    // Without a drawing all the files are returned in their order, and the key is not used.
    return mapPictureFiles(picture, map);
}

// The name must be spelt as in the table, or optionEntry throws. The parser writes into field
// while it parses, so field must outlive the command's use. The option is returned so that a
// caller can restrict it further.
CLI::Option* addTableOption(CLI::App& command, std::string_view name, std::string& field) {
    const OptionEntry& entry = optionEntry(name);
    return command.add_option(std::string(entry.name), field, std::string(entry.help))
        ->type_name(std::string(entry.typeName));
}

// With a vector the parser gathers values instead of holding a single one, and by default one
// mention of the option may take several words after it. A caller that has positionals to protect
// must switch that off, as addSolarOptions does.
CLI::Option* addTableOption(CLI::App& command, std::string_view name, std::vector<std::string>& field) {
    const OptionEntry& entry = optionEntry(name);
    return command.add_option(std::string(entry.name), field, std::string(entry.help))
        ->type_name(std::string(entry.typeName));
}

// A flag is given or left out. Without disable_flag_override the parser would accept a value after
// an equals sign, as in --fot=no; with it, that is a usage mistake.
CLI::Option* addTableFlag(CLI::App& command, std::string_view name, bool& field) {
    const OptionEntry& entry = optionEntry(name);
    return command.add_flag(std::string(entry.name), field, std::string(entry.help))->disable_flag_override();
}

void addDateOption(CLI::App& command, CommonOptions& options) { addTableOption(command, "--date", options.date); }

// The parser lets these options stand together, as none is declared to exclude another. Two tables
// take two mentions, "--solar a --solar b", and both names land in solarFiles.
void addSolarOptions(CLI::App& command, CommonOptions& options) {
    addTableOption(command, "--ssn", options.sunspotNumber);
    addTableOption(command, "--sfi", options.solarFlux);
    // One file per --solar, so that a location after it stays a location.
    addTableOption(command, "--solar", options.solarFiles)->allow_extra_args(false);
}

void addFlagOption(CLI::App& command, CommonOptions& options) { addTableOption(command, "--flag", options.flag); }

void addOutputOptions(CLI::App& command, CommonOptions& options) {
    addTableOption(command, "--format", options.format);
    // The lookup compares the whole string, so both spellings must be written here; "--output"
    // alone would not be found. The parser splits them at the comma.
    addTableOption(command, "-o,--output", options.outputFile);
}

void addPrintOption(CLI::App& command, CommonOptions& options) { addTableFlag(command, "--print", options.print); }

void addFotOption(CLI::App& command, CommonOptions& options) { addTableFlag(command, "--fot", options.fot); }

// This already adds --fot. A command that calls addFotOption as well would add the same name
// twice, which the parser refuses with an exception.
void addHourOptions(CLI::App& command, CommonOptions& options) {
    addFotOption(command, options);
    addTableOption(command, "--tz", options.utcOffset);
}

// Both values are kept as typed; resolveRequestPicture passes them on together, since the size
// means something only with a picture.
void addPictureOptions(CLI::App& command, CommonOptions& options) {
    addTableOption(command, "--plot", options.plotFile);
    addTableOption(command, "--size", options.plotSize);
}

void addLongPathOption(CLI::App& command, CommonOptions& options) {
    addTableFlag(command, "--long-path", options.longPath);
}

// Includes --long-path, so a command calls either this or addLongPathOption, not both, for the
// same reason as with --fot.
void addPathWayOptions(CLI::App& command, CommonOptions& options) {
    addLongPathOption(command, options);
    addTableFlag(command, "--both", options.bothPaths);
}

// The span refers to the table itself, which lives as long as the program, so it may be kept
// without copying.
std::span<const OptionEntry> optionTable() { return kOptions; }

// For names written in the code, where a miss is a programming mistake: hence a logic_error and
// not a usage error. Names that come from a request belong in parameterEntry, which answers a miss
// with null.
const OptionEntry& optionEntry(std::string_view name) {
    const auto entry = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionEntry& e) { return e.name == name; });
    if (entry == kOptions.end()) throw std::logic_error("no option " + std::string(name) + " in the table");
    return *entry;
}

const OptionEntry* parameterEntry(std::string_view parameter) {
    const auto entry = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionEntry& e) {
        // Several entries have no parameter. Without the first test an empty name would match the
        // first of them, --solar, instead of giving null.
        return !e.parameter.empty() && e.parameter == parameter;
    });
    return entry == kOptions.end() ? nullptr : &*entry;
}

// Puts an option's label in place of its name, outside quotes: "give --tz +HH:MM" becomes "give
// Time zone +HH:MM". The text is read from left to right into a second string, so the positions in
// message stay valid.
std::string inPageWords(std::string message) {
    std::string said;
    bool quoted = false;  // what was given, or an example command line, stays as it is
    for (std::size_t at = 0; at < message.size();) {
        // A quotation mark with no partner leaves the rest of the message unchanged.
        if (message[at] == '"') quoted = !quoted;
        // The character before must not belong to a word: "(--date" starts a name, "a--date" does
        // not.
        const bool starts = !quoted && message.compare(at, 2, "--") == 0 && (at == 0 || !optionCharacter(message[at - 1]));
        // At the last character end lies past the text. That does no harm, as substr shortens the
        // name and end becomes the next position only when a name starts here.
        std::size_t end = at + 2;
        while (starts && end < message.size() && optionCharacter(message[end])) ++end;
        const std::string_view name = std::string_view(message).substr(at, end - at);
        const auto entry = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionEntry& e) {
            // A name without a label, such as --threads, must stay as it is; matching it would
            // replace it with nothing.
            return !e.label.empty() && e.name == name;
        });
        // The starts test matters even after a match. Elsewhere name is just the next two
        // characters, so the "to" in "go to" matches the entry "to" and would be turned into "To".
        if (starts && entry != kOptions.end()) {
            said += entry->label;
            at = end;
        } else {
            // An unknown name goes through here one character at a time. Its second hyphen cannot
            // begin a name, because the character before it is a hyphen.
            said += message[at++];
        }
    }
    return said;
}

}  // namespace tarvelo
