#include "app/destination_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/usage_error.hpp"
#include "app/utf8_text.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// A control character in a label would reach the terminal with the text
// view; a carriage return inside a line means line ends that were not read
// as such. Tabs separate like blanks.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char letter) {
        const auto code = static_cast<unsigned char>(letter);
        return (code < 0x20 && letter != '\t') || code == 0x7f;
    });
}

// One entry: the location, then its label if any. A point given without a
// label is called by the text that gives it.
Site entrySite(std::string_view entry, const std::string& where, const Stations& stations) {
    const std::size_t blank = entry.find_first_of(kBlanks);
    const std::string_view locationText = entry.substr(0, blank);
    const std::string_view label = blank == std::string_view::npos ? std::string_view{} : trimmed(entry.substr(blank));
    Location location = parseLocation(where, locationText, stations);
    if (!label.empty()) {
        location.site.label = std::string(label);
    } else if (location.kind == LocationKind::point) {
        location.site.label = std::string(locationText);
    }
    return location.site;
}

}  // namespace

std::vector<Site> readDestinationFile(const std::string& path, const Stations& stations) {
    if (std::filesystem::is_directory(path)) throw badArgument("--to-file", path, "a folder, not a file");
    std::ifstream file(path);
    if (!file) throw badArgument("--to-file", path, std::string("cannot be read: ") + std::strerror(errno));
    std::vector<Site> sites;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string_view entry = trimmed(std::string_view(line).substr(0, line.find('#')));
        if (entry.empty()) continue;
        if (!isUtf8(entry)) {
            throw badArgument("--to-file", path,
                              "line " + std::to_string(number) + " is not UTF-8 text; save the file as UTF-8");
        }
        if (hasControlCharacter(entry)) {
            throw badArgument("--to-file", path,
                              "line " + std::to_string(number) +
                                  " has a control character; write a location and a label of plain text");
        }
        sites.push_back(entrySite(entry, path + " line " + std::to_string(number), stations));
    }
    if (file.bad()) throw badArgument("--to-file", path, std::string("cannot be read: ") + std::strerror(errno));
    if (sites.empty()) throw badArgument("--to-file", path, "the file lists no location");
    return sites;
}

}  // namespace tarvelo
