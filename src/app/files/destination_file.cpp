// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/destination_file.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/files/input_file.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// A control character in a label would reach the terminal with the text
// view, and a bidirectional override would turn the sheet's columns round;
// a carriage return inside a line means line ends that were not read as
// such. Tabs separate like blanks, and are looked at in the label alone.
bool hasControlCharacter(std::string_view text) {
    for (std::size_t next = 0; next < text.size();) {
        const Utf8Character character = characterAt(text, next);
        if (character.codePoint != '\t' && isControlCharacter(character.codePoint)) return true;
        next += character.length;
    }
    return false;
}

// Labels go to JSON, pictures and the terminal: UTF-8 text without control
// characters.
void checkPlainText(std::string_view entry, const std::string& path, int number) {
    const std::string line = "line " + std::to_string(number);
    if (!isUtf8(entry)) throw badArgument("--to-file", path, line + " is not UTF-8 text; save the file as UTF-8");
    if (hasControlCharacter(entry)) {
        throw badArgument("--to-file", path,
                          line + " has a control character; write a location and a label of plain text");
    }
}

// A tab would break the sheet's columns as the text view lines labels up.
void checkLabel(const Site& site, const std::string& path, int number) {
    if (site.label.find('\t') != std::string::npos)
        throw badArgument("--to-file", path,
                          "line " + std::to_string(number) + " has a tab in its label; write blanks instead");
}

// Each destination's day of MUFs is held until the list's answer is written
// (a JSON document, a table with columns as wide as the widest name): this
// many keep a run under a hundred megabytes and a few seconds.
constexpr std::size_t kLongestList = 10000;

// A location spelt out with blanks takes at most five words: "38 N , 75 W".
constexpr std::size_t kMostLocationWords = 5;

// Where each blank-separated word of the entry ends.
std::vector<std::size_t> wordEnds(std::string_view entry) {
    std::vector<std::size_t> ends;
    for (std::size_t start = entry.find_first_not_of(kBlanks); start != std::string_view::npos;) {
        const std::size_t end = std::min(entry.find_first_of(kBlanks, start), entry.size());
        ends.push_back(end);
        start = entry.find_first_not_of(kBlanks, end);
    }
    return ends;
}

// The entry's location, which ends where given, and then its label if any.
Site labelledSite(std::string_view entry, std::size_t locationEnd, const std::string& where,
                  const Stations& stations, const CountryPlaces* countries) {
    const std::string_view locationText = entry.substr(0, locationEnd);
    const std::string_view label = trimmed(entry.substr(locationEnd), kBlanks);
    Location location = parseLocation(where, locationText, stations, countries);
    if (!label.empty()) location.site.label = std::string(label);
    return location.site;
}

// One entry: a location in any form that the command line takes, blanks
// included, then its label. The location is the most leading words that
// read as one, so that "38N, 75W Washington" is a place and its name.
Site entrySite(std::string_view entry, const std::string& where, const Stations& stations,
               const CountryPlaces* countries) {
    const std::vector<std::size_t> ends = wordEnds(entry);
    for (std::size_t words = std::min(ends.size(), kMostLocationWords); words > 1; --words) {
        try {
            return labelledSite(entry, ends[words - 1], where, stations, countries);
        } catch (const UsageError&) {
            // Then the location is fewer words, and the rest belongs to the label.
        }
    }
    // A line that holds no location is told by its first word.
    return labelledSite(entry, ends.front(), where, stations, countries);
}

}  // namespace

std::vector<Site> readDestinationFile(const std::string& path, const Stations& stations, const FileReader& read,
                                     const CountryPlaces* countries) {
    const std::string text = read("--to-file \"" + path + "\"", path, "the destination file");
    return parseDestinationList(text, path, stations, countries);
}

std::vector<Site> parseDestinationList(std::string_view text, const std::string& path, const Stations& stations,
                                       const CountryPlaces* countries) {
    // Some editors begin a UTF-8 file with a byte order mark.
    if (text.rfind(kByteOrderMark, 0) == 0) text.remove_prefix(kByteOrderMark.size());
    std::vector<Site> sites;
    int number = 0;
    for (const std::string_view line : splitAt(text, '\n')) {
        ++number;
        const std::string_view entry = trimmed(line.substr(0, line.find('#')), kBlanks);
        if (entry.empty()) continue;
        if (sites.size() == kLongestList) {
            throw badArgument("--to-file", path,
                              "line " + std::to_string(number) + ": the list may hold at most " +
                                  std::to_string(kLongestList) + " destinations; split it into several files");
        }
        checkPlainText(entry, path, number);
        sites.push_back(entrySite(entry, path + " line " + std::to_string(number), stations, countries));
        checkLabel(sites.back(), path, number);
    }
    if (sites.empty()) throw badArgument("--to-file", path, "the file lists no location");
    return sites;
}

}  // namespace tarvelo
