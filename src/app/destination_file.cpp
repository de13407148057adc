#include "app/destination_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Whether the bytes are well-formed UTF-8: each character one ASCII byte, or
// a lead byte and its continuation bytes, with no overlong form, surrogate or
// code point beyond U+10FFFF. Labels go into JSON and pictures, which take
// nothing else.
bool isUtf8(std::string_view text) {
    std::size_t next = 0;
    while (next < text.size()) {
        const auto lead = static_cast<unsigned char>(text[next]);
        std::size_t length = 1;
        unsigned char secondLowest = 0x80;
        unsigned char secondHighest = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) secondLowest = 0xA0;
            if (lead == 0xED) secondHighest = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) secondLowest = 0x90;
            if (lead == 0xF4) secondHighest = 0x8F;
        } else if (lead >= 0x80) {
            return false;
        }
        if (length > text.size() - next) return false;
        for (std::size_t index = 1; index < length; ++index) {
            const auto byte = static_cast<unsigned char>(text[next + index]);
            const unsigned char lowest = index == 1 ? secondLowest : 0x80;
            const unsigned char highest = index == 1 ? secondHighest : 0xBF;
            if (byte < lowest || byte > highest) return false;
        }
        next += length;
    }
    return true;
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
        sites.push_back(entrySite(entry, path + " line " + std::to_string(number), stations));
    }
    if (file.bad()) throw badArgument("--to-file", path, std::string("cannot be read: ") + std::strerror(errno));
    if (sites.empty()) throw badArgument("--to-file", path, "the file lists no location");
    return sites;
}

}  // namespace tarvelo
