#include "app/configuration/configuration.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/configuration/toml_nesting.hpp"
#include "app/files/input_file.hpp"
#include "app/files/output_file.hpp"
#include "app/inputs/location.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "console/program_end.hpp"
#include "dialogue/title_banner.hpp"
#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {

// A configuration nests three levels deep ([[destination]] and its keys);
// a file that nests far deeper is no configuration, and would run the
// parser out of stack.
constexpr std::size_t kDeepestNesting = 100;

// Where the screen shows the texts. A text may end in column 79: a
// character in column 80 moves the cursor to the next row at once, and the
// line end after it leaves an empty row, which would push the menu's first
// line off the top. Only the report header's receiver label may put its
// trailing blank in column 80, as the built-in "To South America (Asuncion,
// Paraguay) " does there.
constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kLastTextColumn = kLineWidth - 1;
constexpr std::size_t kMenuTextColumn = 15;  // the print zone after the entry number
// "From <name>" leaves a blank before the receiver's half of the header, so
// that the two labels never run together.
constexpr std::size_t kLastTransmitterColumn = kReceiverColumn - 2;

constexpr std::string_view kReceiverLabelStart = "To ";
constexpr std::string_view kMenuTextStart = " To ";

// ---- Reading the file -------------------------------------------------------

bool isAbsent(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found;
}

// ---- Checking the parsed document -------------------------------------------

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

class DocumentChecker {
public:
    explicit DocumentChecker(const std::string& file) : file_(file) {}

    Stations stations(const toml::table& document) const {
        for (const auto& [key, node] : document)
            if (key != "home" && key != "destination")
                fail(key.source(), std::string(key.str()),
                     "unknown key; the file has a [home] table and [[destination]] tables");
        // Either part may be left out, and the built-in one stays. The home
        // station comes first: its name takes room in the destinations' lines.
        Stations result = builtInStations();
        const toml::node* homeNode = document.get("home");
        const toml::node* destinationNode = document.get("destination");
        if (homeNode != nullptr) result.home = home(*homeNode);
        if (destinationNode != nullptr)
            result.destinations = destinations(*destinationNode, result.home);
        else if (homeNode != nullptr)
            checkBuiltInDestinationsFit(*homeNode->as_table(), result.home);
        return result;
    }

private:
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

    HomeStation home(const toml::node& node) const {
        const toml::table* table = node.as_table();
        if (table == nullptr) fail(node.source(), "home", "must be a table: [home] with name, title and location");
        const toml::table& home = *table;
        allowOnly(home, "home", {"name", "title", "location"}, "[home] takes name, title and location");
        HomeStation result;
        result.name = requiredText(home, "home", "name", "the name shown as \"From <name>\"");
        result.title = text(home, "home", "title").value_or(result.name);
        const std::size_t label = homeSite(result).label.size();
        checkFits(home, "home", "name", result.name, label, kLastTransmitterColumn,
                  "before the receiver's half of the report header (\"From <name>\" in columns 1 to " +
                      std::to_string(kLastTransmitterColumn) + ")");
        checkFits(home, "home", "title", result.title, initializationLine(result).size(), kLastTextColumn,
                  "on the start-up line (\"Initialization for <title>\" in " + std::to_string(kLastTextColumn) +
                      " columns)");
        const Site site = location(home, "home");
        result.latitude = site.latitude;
        result.longitude = site.longitude;
        return result;
    }

    // "From <name> To <menu>" from the menu's text column.
    static std::size_t menuLineEnd(const HomeStation& home, const std::string& menuText) {
        return kMenuTextColumn - 1 + homeSite(home).label.size() + menuText.size();
    }

    // "From <name> To <label> " above the date question.
    static std::size_t dateLineLength(const HomeStation& home, const std::string& label) {
        return homeSite(home).label.size() + 1 + label.size();
    }

    // Without [[destination]] tables the built-in destinations stay, and the
    // home station's name must leave room for their longest texts too.
    void checkBuiltInDestinationsFit(const toml::table& table, const HomeStation& home) const {
        const std::vector<Destination>& builtIn = builtInStations().destinations;
        const auto shorterMenuText = [](const Destination& a, const Destination& b) {
            return a.menuText.size() < b.menuText.size();
        };
        const auto shorterLabel = [](const Destination& a, const Destination& b) {
            return a.label.size() < b.label.size();
        };
        const std::string& menuText = std::max_element(builtIn.begin(), builtIn.end(), shorterMenuText)->menuText;
        const std::string& label = std::max_element(builtIn.begin(), builtIn.end(), shorterLabel)->label;
        const std::string_view orTables = "; or give [[destination]] tables";
        checkFits(table, "home", "name", home.name, menuLineEnd(home, menuText), kLastTextColumn,
                  "in the built-in menu line \"From <name>" + menuText + "\" (columns " +
                      std::to_string(kMenuTextColumn) + " to " + std::to_string(kLastTextColumn) + ")" +
                      std::string(orTables));
        checkFits(table, "home", "name", home.name, dateLineLength(home, label), kLastTextColumn,
                  "in the built-in line \"From <name> " + label + "\" before the date (" +
                      std::to_string(kLastTextColumn) + " columns)" + std::string(orTables));
    }

    // The label (key "label", or the menu text standing in for it) in the
    // report header and in the line before the date.
    void checkLabelFits(const toml::table& table, const std::string& path, std::string_view key,
                        const std::string& value, const std::string& label, const HomeStation& home,
                        std::string_view hint) const {
        checkFits(table, path, key, value, kReceiverColumn - 1 + label.size(), kLineWidth,
                  "as the receiver label of the report header (\"To <label>\" from column " +
                      std::to_string(kReceiverColumn) + ")" + std::string(hint));
        checkFits(table, path, key, value, dateLineLength(home, label), kLastTextColumn,
                  "in the line \"From " + home.name + " To <label>\" before the date (" +
                      std::to_string(kLastTextColumn) + " columns)" + std::string(hint));
    }

    Destination destination(const toml::table& table, const std::string& path, const HomeStation& home) const {
        allowOnly(table, path, {"menu", "label", "location"}, "[[destination]] takes menu, label and location");
        const std::string menu = requiredText(table, path, "menu", "the text shown after \"To \" in the menu");
        const std::optional<std::string> label = text(table, path, "label");
        Destination result;
        result.menuText = std::string(kMenuTextStart) + menu;
        result.label = std::string(kReceiverLabelStart) + label.value_or(menu) + " ";
        checkFits(table, path, "menu", menu, menuLineEnd(home, result.menuText), kLastTextColumn,
                  "in the menu line \"From " + home.name + " To <menu>\" (columns " + std::to_string(kMenuTextColumn) +
                      " to " + std::to_string(kLastTextColumn) + ")");
        if (label)
            checkLabelFits(table, path, "label", *label, result.label, home, "");
        else
            checkLabelFits(table, path, "menu", menu, result.label, home, "; or give a shorter label");
        const Site site = location(table, path);
        result.latitude = site.latitude;
        result.longitude = site.longitude;
        return result;
    }

    std::vector<Destination> destinations(const toml::node& node, const HomeStation& home) const {
        const toml::array* list = node.as_array();
        if (list != nullptr && list->empty())
            fail(node.source(), "destination",
                 "at least one destination is needed; leave the key out for the built-in ones");
        if (list == nullptr || !list->is_array_of_tables())
            fail(node.source(), "destination", "must be [[destination]] tables, one for each menu entry");
        std::vector<Destination> result;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const toml::table& entry = *(*list)[i].as_table();
            if (i == static_cast<std::size_t>(kMostDestinations))
                fail(entry.source(), "destination",
                     "more than " + std::to_string(kMostDestinations) + " destinations; menu entries 1 to " +
                         std::to_string(kMostDestinations) + " are all there is");
            result.push_back(destination(entry, "destination[" + std::to_string(i + 1) + "]", home));
        }
        return result;
    }

    const std::string& file_;
};

// ---- Writing TOML -----------------------------------------------------------

// Texts are printable ASCII, so only the quote and the backslash need escapes.
std::string tomlString(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + "\"";
}

// Degrees with hemisphere letters, each the shortest decimal that reads back
// to the same float; a location takes no exponent.
std::string locationText(float latitude, float longitude) {
    return shortestPlainDecimal(std::fabs(latitude)) + (latitude < 0.0f ? "S" : "N") + "," +
           shortestPlainDecimal(std::fabs(longitude)) + (longitude < 0.0f ? "E" : "W");
}

// The words after "To ", which the file gives; the built-in labels may
// spell it "TO".
std::string_view afterTo(std::string_view text, std::string_view start) {
    if (startsWithIgnoringCase(text, start)) text.remove_prefix(start.size());
    return text;
}

std::string labelWords(const Destination& destination) {
    std::string_view label = afterTo(destination.label, kReceiverLabelStart);
    if (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    return std::string(label);
}

enum class Comments { none, explained };

// The room of each text when nothing else shares its line, for the starter
// file's comments.
std::string mostNameLength() { return std::to_string(kLastTransmitterColumn - homeSite(HomeStation{}).label.size()); }
std::string mostTitleLength() { return std::to_string(kLastTextColumn - initializationLine(HomeStation{}).size()); }
std::string mostLabelLength() {
    // The label's trailing blank may take column 80.
    return std::to_string(kLineWidth - (kReceiverColumn - 1) - kReceiverLabelStart.size() - 1);
}
std::string menuLineColumns() { return std::to_string(kLastTextColumn - kMenuTextColumn + 1); }

void writeHome(std::ostream& text, const HomeStation& home, Comments comments) {
    const bool explained = comments == Comments::explained;
    text << "[home]\n";
    if (explained)
        text << "# \"From <name>\" in the menu and the report: up to " << mostNameLength() << " characters.\n";
    text << "name = " << tomlString(home.name) << "\n";
    if (explained)
        text << "# The start-up line \"Initialization for <title>\": up to " << mostTitleLength() << "\n"
             << "# characters; the name when left out.\n";
    text << "title = " << tomlString(home.title) << "\n";
    if (explained)
        text << "# A grid locator (\"FN42\", \"FN42ni\") or degrees with hemisphere\n"
                "# letters (\"42.36N,71.06W\").\n";
    text << "location = " << tomlString(locationText(home.latitude, home.longitude)) << "\n";
}

void explainDestinations(std::ostream& text) {
    text << "\n"
            "# Menu entries 1 to 15, in this order: 1 to 15 destinations.\n"
            "# Entries 16 to 18 keep their numbers however many there are.\n"
            "#   menu:     the menu text after \"To \"; the whole menu line\n"
         << "#             \"From <name> To <menu>\" has " << menuLineColumns() << " columns.\n"
         << "#   label:    the report header's receiver label after \"To \",\n"
         << "#             up to " << mostLabelLength() << " characters; the menu text when left out.\n"
         << "#   location: as for the home station.\n";
}

void writeDestination(std::ostream& text, const Destination& destination) {
    text << "\n[[destination]]\n";
    text << "menu = " << tomlString(afterTo(destination.menuText, kMenuTextStart)) << "\n";
    text << "label = " << tomlString(labelWords(destination)) << "\n";
    text << "location = " << tomlString(locationText(destination.latitude, destination.longitude)) << "\n";
}

std::string stationsText(const Stations& stations, Comments comments) {
    std::ostringstream text;
    writeHome(text, stations.home, comments);
    if (comments == Comments::explained) explainDestinations(text);
    for (const Destination& destination : stations.destinations) writeDestination(text, destination);
    return text.str();
}

// A path in a comment, which TOML takes as UTF-8 without control
// characters (a line break would end it): each byte that would break it
// becomes "?".
std::string commentText(std::string_view path) {
    const bool utf8 = isUtf8(path);
    std::string text(path);
    std::replace_if(
        text.begin(), text.end(),
        [utf8](char c) {
            const auto code = static_cast<unsigned char>(c);
            return code < 0x20 || code == 0x7f || (code >= 0x80 && !utf8);
        },
        '?');
    return text;
}

}  // namespace

std::string defaultConfigPath(const ConfigEnvironment& environment) {
    // The base-directory rules ignore a relative XDG_CONFIG_HOME.
    if (environment.xdgConfigHome && environment.xdgConfigHome->front() == '/')
        return *environment.xdgConfigHome + "/tarvelo/config.toml";
    if (environment.home) return *environment.home + "/.config/tarvelo/config.toml";
    return {};
}

ConfigLookup findConfigFile(const std::optional<std::string>& option, const ConfigEnvironment& environment) {
    if (option) return ConfigLookup{*option, true};
    if (environment.tarveloConfig) return ConfigLookup{*environment.tarveloConfig, true};
    return ConfigLookup{defaultConfigPath(environment), false};
}

Stations parseConfiguration(std::string_view text, const std::string& file) {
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
    return DocumentChecker(file).stations(document);
}

Configuration loadConfiguration(const ConfigLookup& lookup, const Stations& withoutFile, const FileReader& read) {
    if (lookup.path.empty() || (!lookup.mustExist && isAbsent(lookup.path))) return Configuration{withoutFile, {}};
    const std::string text = read(lookup.path, lookup.path, "the configuration file");
    return Configuration{parseConfiguration(text, lookup.path), lookup.path};
}

std::string configurationText(const Configuration& configuration, const ConfigLookup& lookup) {
    std::string origin;
    if (!configuration.file.empty())
        origin = "# The configuration in force, read from " + commentText(configuration.file) + ".\n\n";
    else if (!lookup.path.empty())
        origin = "# The built-in configuration: there is no file " + commentText(lookup.path) + ".\n\n";
    else
        origin = "# The built-in configuration: no configuration file is looked for without $HOME.\n\n";
    return origin + stationsText(configuration.stations, Comments::none);
}

std::string starterFile() {
    return "# tarvelo's configuration: your home station and the destinations\n"
           "# of the menu. Every text is printable ASCII and must fit where the\n"
           "# screen shows it; `tarvelo config show` prints the configuration\n"
           "# in force.\n"
           "\n" +
           stationsText(builtInStations(), Comments::explained);
}

int writeStarterFile(const std::string& path, std::ostream& err) {
    if (path.empty()) {
        reportLine(err, "tarvelo", "config init: no default path without $HOME or $XDG_CONFIG_HOME; name a FILE");
        return kExitUsage;
    }
    if (!isAbsent(path)) {
        reportLine(err, "tarvelo", "config init: " + path + " is there already; it is left as it is");
        return kExitFailure;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        reportLine(err, "tarvelo", "config init: cannot make the folder " + folder.string() + ": " + error.message());
        return kExitFailure;
    }
    const int status = writeNewFile(starterFile(), path, err);
    if (status == 0) reportLine(err, "tarvelo", "wrote the starter configuration to " + path);
    return status;
}

}  // namespace tarvelo
