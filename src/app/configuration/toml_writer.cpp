// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/toml_writer.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/configuration/screen_fit.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "dialogue/presets.hpp"
#include "dialogue/title_banner.hpp"

namespace tarvelo {

namespace {

using namespace screen_fit;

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

enum class Comments { none, explained };

// The room of each text when nothing else shares its line, for the starter
// file's comments.
std::string mostNameLength() { return std::to_string(kLastTransmitterColumn - transmitterLabel("").size()); }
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
         << "# Menu entries 1 to " << kMostDestinations << ", in this order: 1 to " << kMostDestinations
         << " destinations.\n"
         << "# Entries " << kSpecifiedPointChoice << " to " << kExitChoice
         << " keep their numbers however many there are.\n"
            "#   menu:     the menu text after \"To \"; the whole menu line\n"
         << "#             \"From <name> To <menu>\" has " << menuLineColumns() << " columns.\n"
         << "#   label:    the report header's receiver label after \"To \",\n"
         << "#             up to " << mostLabelLength() << " characters; the menu text when left out.\n"
         << "#   location: as for the home station.\n";
}

void writeDestination(std::ostream& text, const Destination& destination) {
    text << "\n[[destination]]\n";
    text << "menu = " << tomlString(destination.menuText) << "\n";
    text << "label = " << tomlString(destination.label) << "\n";
    text << "location = " << tomlString(locationText(destination.latitude, destination.longitude)) << "\n";
}

std::string stationsText(const Stations& stations, Comments comments) {
    std::ostringstream text;
    writeHome(text, stations.home, comments);
    if (comments == Comments::explained) explainDestinations(text);
    for (const Destination& destination : stations.destinations) writeDestination(text, destination);
    return text.str();
}

// Paths are UTF-8 without control characters, which TOML takes as they are.
std::string solarText(const Configuration& configuration) {
    const std::vector<std::string>& files = configuration.solarFiles;
    if (const std::optional<SolarDefault> value = configuration.solarDefault) {
        return std::string("\n[solar]\n") + (value->measure == SolarMeasure::flux ? "sfi" : "ssn") + " = " +
               shortestDecimal(value->value) + "\n";
    }
    if (files.empty()) return {};
    std::string text = "\n[solar]\nfiles = [";
    for (std::size_t i = 0; i < files.size(); ++i) text += (i == 0 ? "" : ", ") + tomlString(files[i]);
    return text + "]\n";
}

constexpr std::string_view kStarterSolar =
    "\n"
    "# The solar activity that a command given no --ssn, --sfi or --solar\n"
    "# takes, and the web page too: one of a smoothed sunspot number (ssn),\n"
    "# a smoothed 10.7 cm solar flux (sfi, 65 or more), or the space-weather\n"
    "# service's JSON tables of the predicted solar cycle and of the observed\n"
    "# solar cycle indices, from which each month's flux is taken:\n"
    "#   https://services.swpc.noaa.gov/json/solar-cycle/predicted-solar-cycle.json\n"
    "#   https://services.swpc.noaa.gov/json/solar-cycle/observed-solar-cycle-indices.json\n"
    "# \"~\" is your home folder; a relative path is taken from this file's\n"
    "# folder. Uncomment [solar] and one of the three below it.\n"
    "# [solar]\n"
    "# sfi = 150\n"
    "# ssn = 100\n"
    "# files = [\"~/.cache/tarvelo/predicted-solar-cycle.json\",\n"
    "#          \"~/.cache/tarvelo/observed-solar-cycle-indices.json\"]\n";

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

std::string configurationText(const Configuration& configuration, const ConfigLookup& lookup) {
    std::string origin;
    if (!configuration.file.empty())
        origin = "# The configuration in force, read from " + commentText(configuration.file) + ".\n\n";
    else if (!lookup.path.empty())
        origin = "# The built-in configuration: there is no file " + commentText(lookup.path) + ".\n\n";
    else
        origin = "# The built-in configuration: no configuration file is looked for without $HOME.\n\n";
    const std::string places =
        configuration.countryFile.empty() ? "" : "\n[places]\ncty = " + tomlString(configuration.countryFile) + "\n";
    return origin + stationsText(configuration.stations, Comments::none) + solarText(configuration) + places;
}

std::string starterFile() {
    return "# tarvelo's configuration: your home station and the destinations\n"
           "# of the menu. Every text is printable ASCII and must fit where the\n"
           "# screen shows it; `tarvelo config show` prints the configuration\n"
           "# in force.\n"
           "\n" +
           stationsText(builtInStations(), Comments::explained) + std::string(kStarterSolar);
}

}  // namespace tarvelo
