// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/document_check.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "app/configuration/screen_fit.hpp"
#include "app/configuration/toml_nesting.hpp"
#include "app/inputs/location.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/solar_flux.hpp"
#include "app/inputs/usage_error.hpp"
#include "dialogue/presets.hpp"
#include "dialogue/title_banner.hpp"

namespace tarvelo {

namespace {

using namespace screen_fit;

// A configuration nests three levels deep ([[destination]] and its keys);
// a file that nests far deeper is no configuration, and would run the
// parser out of stack.
constexpr std::size_t kDeepestNesting = 100;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The keys of one file read as texts and locations, each fault a message
// that names the file, the line and the key.
class KeyReader {
public:
    explicit KeyReader(const std::string& file) : file_(file) {}

    // "FILE:LINE: KEY: PROBLEM"; the problem may name the key itself.
    [[noreturn]] void fail(const toml::source_region& where, const std::string& key, const std::string& problem) const {
        std::string message = file_ + ":" + std::to_string(where.begin.line) + ": ";
        if (!key.empty()) message += key + ": ";
        throw UsageError(message + problem);
    }

    void allowOnly(const toml::table& table, const std::string& path, std::initializer_list<std::string_view> keys,
                   std::string_view allowed) const {
        for (const auto& [key, node] : table) {
            if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
                fail(key.source(), path + "." + std::string(key.str()), "unknown key; " + std::string(allowed));
        }
    }

    // A text of printable ASCII with something in it other than blanks.
    std::optional<std::string> text(const toml::table& table, const std::string& path, std::string_view key) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) return std::nullopt;
        const std::string name = path + "." + std::string(key);
        const std::optional<std::string> value = node->value<std::string>();
        if (!node->is_string() || !value)
            fail(node->source(), name, "must be a string in quotes, as in " + std::string(key) + " = \"...\"");
        for (std::size_t i = 0; i < value->size(); ++i) {
            const auto code = static_cast<unsigned char>((*value)[i]);
            if (code < 0x20 || code > 0x7e)
                fail(node->source(), name,
                     "character " + std::to_string(i + 1) +
                         " is not printable ASCII; only letters, digits, blanks and punctuation can be shown");
        }
        if (value->find_first_not_of(' ') == std::string::npos)
            fail(node->source(), name, "must not be empty or only blanks");
        return value;
    }

    std::string requiredText(const toml::table& table, const std::string& path, std::string_view key,
                             std::string_view what) const {
        std::optional<std::string> value = text(table, path, key);
        if (!value) fail(table.source(), path + "." + std::string(key), "missing; give " + std::string(what));
        return *value;
    }

    // Fails when the text makes its line, of lineLength characters, longer
    // than the room there is.
    void checkFits(const toml::table& table, const std::string& path, std::string_view key, const std::string& value,
                   std::size_t lineLength, std::size_t room, std::string_view where) const {
        if (lineLength <= room) return;
        const std::size_t most = value.size() - (lineLength - room);
        fail(table.get(key)->source(), path + "." + std::string(key),
             inQuotes(value) + " is " + std::to_string(value.size()) + " characters; at most " + std::to_string(most) +
                 " fit " + std::string(where));
    }

    Site location(const toml::table& table, const std::string& path) const {
        const std::string text = requiredText(table, path, "location",
                                              "a grid locator such as \"FN42\" or degrees such as \"42.36N,71.06W\"");
        try {
            return parseLocation(path + ".location", text, builtInStations()).site;
        } catch (const UsageError& error) {
            fail(table.get("location")->source(), {}, error.what());
        }
    }

private:
    const std::string& file_;
};

HomeStation home(const KeyReader& reader, const toml::node& node) {
    const toml::table* table = node.as_table();
    if (table == nullptr) reader.fail(node.source(), "home", "must be a table: [home] with name, title and location");
    const toml::table& home = *table;
    reader.allowOnly(home, "home", {"name", "title", "location"}, "[home] takes name, title and location");
    HomeStation result;
    result.name = reader.requiredText(home, "home", "name", "the name shown as \"From <name>\"");
    result.title = reader.text(home, "home", "title").value_or(result.name);
    const std::size_t label = transmitterLabel(result.name).size();
    reader.checkFits(home, "home", "name", result.name, label, kLastTransmitterColumn,
                     "before the receiver's half of the report header (\"From <name>\" in columns 1 to " +
                         std::to_string(kLastTransmitterColumn) + ")");
    reader.checkFits(home, "home", "title", result.title, initializationLine(result).size(), kLastTextColumn,
                     "on the start-up line (\"Initialization for <title>\" in " + std::to_string(kLastTextColumn) +
                         " columns)");
    const Site site = reader.location(home, "home");
    result.latitude = site.latitude;
    result.longitude = site.longitude;
    return result;
}

// "From <name> To <menu>" from the menu's text column.
std::size_t menuLineEnd(const HomeStation& home, const std::string& menuText) {
    return kMenuTextColumn - 1 + transmitterLabel(home.name).size() + menuEntryText(menuText).size();
}

// "To <label> " in the report header and the line before the date.
std::string receiverHeaderLabel(const std::string& label) { return std::string(kReceiverLabelStart) + label + " "; }

// "From <name> To <label> " above the date question.
std::size_t dateLineLength(const HomeStation& home, const std::string& headerLabel) {
    return transmitterLabel(home.name).size() + 1 + headerLabel.size();
}

// Without [[destination]] tables the built-in destinations stay, and the
// home station's name must leave room for their longest texts too.
void checkBuiltInDestinationsFit(const KeyReader& reader, const toml::table& table, const HomeStation& home) {
    const std::vector<Destination>& builtIn = builtInStations().destinations;
    const auto shorterMenuText = [](const Destination& a, const Destination& b) {
        return a.menuText.size() < b.menuText.size();
    };
    const auto shorterLabel = [](const Destination& a, const Destination& b) {
        return a.label.size() < b.label.size();
    };
    const std::string& menuText = std::max_element(builtIn.begin(), builtIn.end(), shorterMenuText)->menuText;
    const std::string label = receiverHeaderLabel(std::max_element(builtIn.begin(), builtIn.end(), shorterLabel)->label);
    const std::string_view orTables = "; or give [[destination]] tables";
    reader.checkFits(table, "home", "name", home.name, menuLineEnd(home, menuText), kLastTextColumn,
                     "in the built-in menu line \"From <name>" + menuEntryText(menuText) + "\" (columns " +
                         std::to_string(kMenuTextColumn) + " to " + std::to_string(kLastTextColumn) + ")" +
                         std::string(orTables));
    reader.checkFits(table, "home", "name", home.name, dateLineLength(home, label), kLastTextColumn,
                     "in the built-in line \"From <name> " + label + "\" before the date (" +
                         std::to_string(kLastTextColumn) + " columns)" + std::string(orTables));
}

// The label (key "label", or the menu text standing in for it) in the
// report header and in the line before the date.
void checkLabelFits(const KeyReader& reader, const toml::table& table, const std::string& path, std::string_view key,
                    const std::string& value, const std::string& label, const HomeStation& home,
                    std::string_view hint) {
    const std::string headerLabel = receiverHeaderLabel(label);
    reader.checkFits(table, path, key, value, kReceiverColumn - 1 + headerLabel.size(), kLineWidth,
                     "as the receiver label of the report header (\"To <label>\" from column " +
                         std::to_string(kReceiverColumn) + ")" + std::string(hint));
    reader.checkFits(table, path, key, value, dateLineLength(home, headerLabel), kLastTextColumn,
                     "in the line \"From " + home.name + " To <label>\" before the date (" +
                         std::to_string(kLastTextColumn) + " columns)" + std::string(hint));
}

Destination destination(const KeyReader& reader, const toml::table& table, const std::string& path,
                        const HomeStation& home) {
    reader.allowOnly(table, path, {"menu", "label", "location"}, "[[destination]] takes menu, label and location");
    const std::string menu = reader.requiredText(table, path, "menu", "the text shown after \"To \" in the menu");
    const std::optional<std::string> label = reader.text(table, path, "label");
    Destination result;
    result.menuText = menu;
    result.label = label.value_or(menu);
    reader.checkFits(table, path, "menu", menu, menuLineEnd(home, result.menuText), kLastTextColumn,
                     "in the menu line \"From " + home.name + " To <menu>\" (columns " +
                         std::to_string(kMenuTextColumn) + " to " + std::to_string(kLastTextColumn) + ")");
    if (label)
        checkLabelFits(reader, table, path, "label", *label, result.label, home, "");
    else
        checkLabelFits(reader, table, path, "menu", menu, result.label, home, "; or give a shorter label");
    const Site site = reader.location(table, path);
    result.latitude = site.latitude;
    result.longitude = site.longitude;
    return result;
}

std::vector<Destination> destinations(const KeyReader& reader, const toml::node& node, const HomeStation& home) {
    const toml::array* list = node.as_array();
    if (list != nullptr && list->empty())
        reader.fail(node.source(), "destination",
                    "at least one destination is needed; leave the key out for the built-in ones");
    if (list == nullptr || !list->is_array_of_tables())
        reader.fail(node.source(), "destination", "must be [[destination]] tables, one for each menu entry");
    std::vector<Destination> result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const toml::table& entry = *(*list)[i].as_table();
        if (i == static_cast<std::size_t>(kMostDestinations))
            reader.fail(entry.source(), "destination",
                        "more than " + std::to_string(kMostDestinations) + " destinations; menu entries 1 to " +
                            std::to_string(kMostDestinations) + " are all there is");
        result.push_back(destination(reader, entry, "destination[" + std::to_string(i + 1) + "]", home));
    }
    return result;
}

Stations stations(const KeyReader& reader, const toml::table& document) {
    for (const auto& [key, node] : document)
        if (key != "home" && key != "destination" && key != "solar" && key != "places")
            reader.fail(key.source(), std::string(key.str()),
                        "unknown key; the file has a [home] table, [[destination]] tables, a [solar] table and a "
                        "[places] table");
    // Either part may be left out, and the built-in one stays. The home
    // station comes first: its name takes room in the destinations' lines.
    Stations result = builtInStations();
    const toml::node* homeNode = document.get("home");
    const toml::node* destinationNode = document.get("destination");
    if (homeNode != nullptr) result.home = home(reader, *homeNode);
    if (destinationNode != nullptr)
        result.destinations = destinations(reader, *destinationNode, result.home);
    else if (homeNode != nullptr)
        checkBuiltInDestinationsFit(reader, *homeNode->as_table(), result.home);
    return result;
}

std::string filePath(const KeyReader& reader, const toml::node& entry, const std::string& key,
                     const std::string& example) {
    const std::optional<std::string> path = entry.value<std::string>();
    if (!entry.is_string() || !path || path->empty())
        reader.fail(entry.source(), key, "each file is a path in quotes, as in \"" + example + "\"");
    const bool control = std::any_of(path->begin(), path->end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7f;
    });
    if (control) reader.fail(entry.source(), key, "a path has a control character");
    return *path;
}

std::string solarFile(const KeyReader& reader, const toml::node& entry) {
    return filePath(reader, entry, "solar.files", "~/solar/predicted.json");
}

// [places] cty = "...": the country file of dx:PREFIX places.
std::string countryFile(const KeyReader& reader, const toml::table& document) {
    const toml::node* node = document.get("places");
    if (node == nullptr) return {};
    const toml::table* table = node->as_table();
    if (table == nullptr) reader.fail(node->source(), "places", "must be a table: [places] with cty = \"...\"");
    reader.allowOnly(*table, "places", {"cty"}, "[places] takes cty");
    const toml::node* file = table->get("cty");
    if (file == nullptr) reader.fail(table->source(), "places.cty", "missing; give cty = \"...\"");
    return filePath(reader, *file, "places.cty", "~/.local/share/tarvelo/cty.dat");
}

// [solar] files = ["...", "..."]: one or two tables, one of each kind.
std::vector<std::string> solarFiles(const KeyReader& reader, const toml::node& filesNode) {
    const toml::array* list = filesNode.as_array();
    constexpr std::size_t kMostFiles = 2;
    if (list == nullptr || list->empty() || list->size() > kMostFiles)
        reader.fail(filesNode.source(), "solar.files",
                    "must list one or two files in quotes, one predicted and one observed table: "
                    "files = [\"...\", \"...\"]");
    std::vector<std::string> files;
    for (const toml::node& entry : *list) files.push_back(solarFile(reader, entry));
    return files;
}

// A value's text as the file writes it, found by its place: a number is
// taken from its decimal text, as the command line takes it, and not by way
// of the parser's double, which could round it to another float.
std::string_view writtenText(std::string_view text, const toml::source_region& where) {
    if (where.begin.line != where.end.line || where.end.column <= where.begin.column) return {};
    std::size_t lineStart = 0;
    for (toml::source_index line = 1; line < where.begin.line; ++line) {
        lineStart = text.find('\n', lineStart);
        if (lineStart == std::string_view::npos) return {};
        ++lineStart;
    }
    const std::size_t start = lineStart + where.begin.column - 1;
    if (start > text.size()) return {};
    return text.substr(start, where.end.column - where.begin.column);
}

// [solar] ssn = N (0 or more) or sfi = F (65 or more).
SolarDefault solarDefault(const KeyReader& reader, const toml::node& node, SolarMeasure measure, std::string_view text) {
    const bool flux = measure == SolarMeasure::flux;
    const std::string key = flux ? "solar.sfi" : "solar.ssn";
    const std::string_view example = flux ? "sfi = 150" : "ssn = 100";
    const std::optional<double> number = node.value<double>();
    if (!node.is_number() || !number)
        reader.fail(node.source(), key, "must be a number, as in " + std::string(example));
    const float value = readNumber(writtenText(text, node.source())).value_or(static_cast<float>(*number));
    if (flux) {
        if (const std::optional<std::string> problem = fluxProblem(value)) reader.fail(node.source(), key, *problem);
    } else if (!(value >= 0.0f) || !std::isfinite(value)) {
        reader.fail(node.source(), key, "the sunspot number must be 0 or more");
    }
    return {measure, value};
}

// [solar]: the tables' files, or one sunspot number or flux, for every
// command given no solar activity.
void readSolar(const KeyReader& reader, const toml::table& document, std::string_view text,
               Configuration& configuration) {
    const toml::node* node = document.get("solar");
    if (node == nullptr) return;
    const toml::table* table = node->as_table();
    constexpr std::string_view kForms = "files = [\"...\"], ssn = N or sfi = F";
    if (table == nullptr) reader.fail(node->source(), "solar", "must be a table: [solar] with " + std::string(kForms));
    reader.allowOnly(*table, "solar", {"files", "ssn", "sfi"}, "[solar] takes files, ssn or sfi");
    if (table->size() != 1) {
        if (table->empty()) reader.fail(table->source(), "solar", "empty; give " + std::string(kForms));
        const std::string first(table->begin()->first.str());
        const std::string second(std::next(table->begin())->first.str());
        reader.fail(table->source(), "solar", "give one of files, ssn and sfi, not both " + first + " and " + second);
    }
    if (const toml::node* files = table->get("files")) configuration.solarFiles = solarFiles(reader, *files);
    else if (const toml::node* flux = table->get("sfi")) configuration.solarDefault = solarDefault(reader, *flux, SolarMeasure::flux, text);
    else configuration.solarDefault = solarDefault(reader, *table->get("ssn"), SolarMeasure::sunspotNumber, text);
}

}  // namespace

Configuration parseConfigurationFile(std::string_view text, const std::string& file) {
    if (const std::optional<std::size_t> line = lineNestedDeeperThan(text, kDeepestNesting))
        throw UsageError(file + ":" + std::to_string(*line) + ": nested more than " +
                         std::to_string(kDeepestNesting) +
                         " levels deep (tables, arrays and dotted keys); a configuration needs 3");
    toml::table document;
    try {
        document = toml::parse(text, file);
    } catch (const toml::parse_error& error) {
        throw UsageError(file + ":" + std::to_string(error.source().begin.line) +
                         ": not TOML: " + std::string(error.description()));
    }
    const KeyReader reader(file);
    Configuration configuration{stations(reader, document), file, {}, countryFile(reader, document)};
    readSolar(reader, document, text, configuration);
    return configuration;
}

Stations parseConfiguration(std::string_view text, const std::string& file) {
    return parseConfigurationFile(text, file).stations;
}

}  // namespace tarvelo
