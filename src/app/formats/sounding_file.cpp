// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/sounding_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"
#include "prediction/civil_date.hpp"

namespace tarvelo {

namespace {

// --- Fields ------------------------------------------------------------------

constexpr float kUnknownConfidence = -1.0f;
constexpr float kHighestConfidence = 100.0f;
// MUF(3000)F2 has never come near this; a larger value is a broken file.
constexpr float kHighestMuf = 100.0f;
constexpr std::size_t kLongestName = 64;
constexpr std::size_t kLongestCode = 16;
constexpr int kEarliestYear = 1900;
constexpr int kLatestYear = 2199;

std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t index = at; index < at + count; ++index) {
        if (text[index] < '0' || text[index] > '9') return std::nullopt;
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

// "YYYY-MM-DD HH:MM:SS[.fff]+00:00" or with T and Z, in nanoseconds since 1970.
std::optional<std::int64_t> readUtcTime(std::string_view text) {
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (*year < kEarliestYear || *year > kLatestYear || *month < 1 || *month > 12 || *day < 1 ||
        *day > lengthOfMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        std::int64_t scale = 100000000;
        std::size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
        }
        if (digits == 0 || digits > 9) return std::nullopt;
    }
    const std::string_view zone = text.substr(at);
    if (zone != "Z" && zone != "+00:00") return std::nullopt;
    const std::int64_t days = dayNumberOf({*year, *month, *day});
    const std::int64_t seconds = ((*hour * 60) + *minute) * std::int64_t{60} + *second;
    return days * kNanosecondsPerDay + seconds * 1000000000 + fraction;
}

// A decimal number as the type reads it, nothing for any other text.
template <typename Number>
std::optional<Number> readDecimal(std::string_view text) {
    Number value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The message's start for a field: `name: line 3: cs "abc"`.
std::string fieldAt(const std::string& where, std::string_view field, std::string_view given) {
    return where + ": " + std::string(field) + " \"" + std::string(given) + "\"";
}

std::int64_t readTime(const std::string& where, std::string_view field, std::string_view text) {
    const std::optional<std::int64_t> time = readUtcTime(text);
    if (!time)
        throw UsageError(fieldAt(where, field, text) +
                         ": not a UTC time; write YYYY-MM-DD HH:MM:SS+00:00 or YYYY-MM-DDTHH:MM:SSZ");
    return *time;
}

float readConfidence(const std::string& where, std::string_view field, std::string_view text) {
    if (text.empty()) return kUnknownConfidence;
    const std::optional<float> value = readDecimal<float>(text);
    if (!value || !(*value == kUnknownConfidence || (*value >= 0.0f && *value <= kHighestConfidence)))
        throw UsageError(fieldAt(where, field, text) + ": the confidence is 0 to 100, or -1 for unknown");
    return *value;
}

float readMuf(const std::string& where, std::string_view field, std::string_view text) {
    const std::optional<float> value = readDecimal<float>(text);
    if (!value || !(*value > 0.0f) || *value > kHighestMuf)
        throw UsageError(fieldAt(where, field, text) + ": the MUF is a number of MHz above 0 and up to 100");
    return *value;
}

std::uint32_t stationIndex(SoundingFile& file, std::map<std::string, std::uint32_t, std::less<>>& indexOf,
                           std::string_view code) {
    const auto found = indexOf.find(code);
    if (found != indexOf.end()) return found->second;
    const auto index = static_cast<std::uint32_t>(file.codes.size());
    file.codes.emplace_back(code);
    indexOf.emplace(std::string(code), index);
    return index;
}

std::string checkedCode(const std::string& where, std::string_view field, std::string_view code) {
    if (!isStationCode(code))
        throw UsageError(fieldAt(where, field, visibleText(code)) +
                         ": a station code is 1 to 16 letters, digits, - or _");
    return std::string(code);
}

// --- CSV ---------------------------------------------------------------------

constexpr std::string_view kStationColumn = "station_id";
constexpr std::string_view kTimeColumn = "time";
constexpr std::string_view kConfidenceColumn = "cs";
constexpr std::string_view kMufColumn = "MUFD";

std::string_view unquoted(std::string_view field) {
    field = trimmed(field, " \t");
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') return field.substr(1, field.size() - 2);
    return field;
}

struct CsvColumns {
    std::size_t count;
    std::size_t station;
    std::size_t time;
    std::size_t confidence;
    std::size_t muf;
};

CsvColumns readHeader(std::string_view line, const std::string& where) {
    const std::vector<std::string_view> names = splitAt(line, ',');
    const auto column = [&](std::string_view wanted) {
        for (std::size_t index = 0; index < names.size(); ++index)
            if (equalsIgnoringCase(unquoted(names[index]), wanted)) return index;
        throw UsageError(where + ": the header has no " + std::string(wanted) +
                         " column; a file of soundings is CSV whose header names station_id, time, cs and MUFD, "
                         "or the JSON of a station feed");
    };
    return {names.size(), column(kStationColumn), column(kTimeColumn), column(kConfidenceColumn), column(kMufColumn)};
}

void readCsvRow(std::string_view line, const CsvColumns& columns, const std::string& where, SoundingFile& file,
                std::map<std::string, std::uint32_t, std::less<>>& indexOf) {
    std::string_view fields[4];
    const std::size_t wanted[4] = {columns.station, columns.time, columns.confidence, columns.muf};
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t end = line.find(',', start);
        const std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
        for (std::size_t index = 0; index < 4; ++index)
            if (wanted[index] == count) fields[index] = unquoted(field);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (count + 1 != columns.count)
        throw UsageError(where + ": " + std::to_string(count + 1) + " fields where the header names " +
                         std::to_string(columns.count));
    if (fields[3].empty()) return;  // no MUF was scaled
    const std::string code = checkedCode(where, kStationColumn, fields[0]);
    const std::int64_t time = readTime(where, kTimeColumn, fields[1]);
    const float confidence = readConfidence(where, kConfidenceColumn, fields[2]);
    const float muf = readMuf(where, kMufColumn, fields[3]);
    file.soundings.push_back({stationIndex(file, indexOf, code), time, confidence, muf});
}

SoundingFile readCsv(std::string_view text, const std::string& name) {
    SoundingFile file;
    std::map<std::string, std::uint32_t, std::less<>> indexOf;
    std::optional<CsvColumns> columns;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimmed(line, " \t").empty()) continue;
        const std::string where = name + ": line " + std::to_string(lineNumber);
        if (!isUtf8(line)) throw UsageError(where + ": not UTF-8 text");
        if (!columns) {
            columns = readHeader(line, where);
            continue;
        }
        readCsvRow(line, *columns, where, file, indexOf);
    }
    if (!columns) throw UsageError(name + ": the file is empty; give CSV with a header, or JSON");
    return file;
}

// --- JSON --------------------------------------------------------------------

struct JsonShape {
    std::optional<std::size_t> tooDeepLine;
    std::vector<std::size_t> entryLines;  // where each entry of the outer array starts
};

// The lines of the outer array's entries, and the first line nested deeper
// than the bound, found before the parser sees any of it.
JsonShape jsonShape(std::string_view text) {
    JsonShape shape;
    std::size_t depth = 0;
    std::size_t line = 1;
    bool inString = false;
    bool escaped = false;
    bool awaitingEntry = false;
    for (const char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (awaitingEntry && !blank && c != ']') {
            shape.entryLines.push_back(line);
            awaitingEntry = false;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            ++depth;
            if (depth > kDeepestSoundingJson) {
                shape.tooDeepLine = line;
                return shape;
            }
            if (depth == 1 && c == '[') awaitingEntry = true;
        } else if (c == ']' || c == '}') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (c == ',' && depth == 1) {
            awaitingEntry = true;
        }
    }
    return shape;
}

std::size_t lineOfByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// Read in double, so that a longitude east of 180 turns into the float of
// the same decimal west.
using Json = nlohmann::json;

// A number, or a number written as a string as some feeds do; nothing for null.
std::optional<double> jsonNumber(const Json& value, const std::string& where, std::string_view field) {
    if (value.is_null()) return std::nullopt;
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        if (const std::optional<double> number = readDecimal<double>(value.get_ref<const std::string&>())) return number;
    }
    throw UsageError(where + ": \"" + std::string(field) + "\" is " + visibleText(value.dump()) + ", not a number");
}

// The number as it was written, for the float that the same CSV field gives.
std::string numberText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

const Json& jsonField(const Json& object, std::string_view field, const std::string& where) {
    const auto found = object.find(field);
    if (found == object.end()) throw UsageError(where + " has no \"" + std::string(field) + "\"");
    return *found;
}

std::string jsonText(const Json& object, std::string_view field, const std::string& where) {
    const Json& value = jsonField(object, field, where);
    if (!value.is_string())
        throw UsageError(where + ": \"" + std::string(field) + "\" is " + visibleText(value.dump()) + ", not a string");
    return value.get<std::string>();
}

std::string stationName(const Json& station, const std::string& where) {
    if (!station.contains("name") || station["name"].is_null()) return {};
    const std::string name = jsonText(station, "name", where);
    const bool printable = std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (!printable || characterCount(name) > kLongestName)
        throw UsageError(where + ": the station's \"name\" " + visibleText(name) +
                         " is not a name of up to 64 printable characters");
    return name;
}

// The station's position when the reading gives one: east longitudes of 0
// to 360 are turned to -180 to 180.
std::optional<SoundingStation> stationPosition(const Json& station, const std::string& code, const std::string& where) {
    const bool hasLatitude = station.contains("latitude") && !station["latitude"].is_null();
    const bool hasLongitude = station.contains("longitude") && !station["longitude"].is_null();
    if (!hasLatitude && !hasLongitude) return std::nullopt;
    if (!hasLatitude || !hasLongitude)
        throw UsageError(where + ": the station has a latitude or a longitude without the other");
    // Neither is null, so each is a number or a refusal.
    const double north = jsonNumber(station["latitude"], where, "latitude").value_or(0.0);
    const double east = jsonNumber(station["longitude"], where, "longitude").value_or(0.0);
    if (north < -90.0 || north > 90.0)
        throw UsageError(where + ": the station's \"latitude\" " + visibleText(station["latitude"].dump()) +
                         " is not -90 to 90");
    if (east < -180.0 || east > 360.0)
        throw UsageError(where + ": the station's \"longitude\" " + visibleText(station["longitude"].dump()) +
                         " is not 0 to 360 or -180 to 180 east");
    return SoundingStation{code, stationName(station, where), static_cast<float>(north),
                           static_cast<float>(east > 180.0 ? east - 360.0 : east)};
}

void addPosition(SoundingFile& file, const SoundingStation& position, const std::string& where) {
    for (const SoundingStation& known : file.stations) {
        if (known.code != position.code) continue;
        if (known.north != position.north || known.east != position.east)
            throw UsageError(where + ": station " + position.code + " is given another position than before");
        return;
    }
    file.stations.push_back(position);
}

void readReading(const Json& reading, const std::string& where, SoundingFile& file,
                 std::map<std::string, std::uint32_t, std::less<>>& indexOf) {
    if (!reading.is_object()) throw UsageError(where + " is not an object");
    const Json& station = jsonField(reading, "station", where);
    if (!station.is_object()) throw UsageError(where + ": \"station\" is not an object");
    const std::string code = checkedCode(where, "code", jsonText(station, "code", where));
    if (const std::optional<SoundingStation> position = stationPosition(station, code, where))
        addPosition(file, *position, where);
    const Json& mufField = jsonField(reading, "mufd", where);
    if (!jsonNumber(mufField, where, "mufd")) return;  // no MUF was scaled
    const std::int64_t time = readTime(where, "time", jsonText(reading, "time", where));
    const Json& confidenceField = jsonField(reading, "cs", where);
    const float confidence = jsonNumber(confidenceField, where, "cs")
                                 ? readConfidence(where, "cs", numberText(confidenceField))
                                 : kUnknownConfidence;
    file.soundings.push_back(
        {stationIndex(file, indexOf, code), time, confidence, readMuf(where, "mufd", numberText(mufField))});
}

SoundingFile readJson(std::string_view text, const std::string& name) {
    if (text.size() > kLargestSoundingJson)
        throw UsageError(name + ": too large for a JSON file of soundings (over 16 MiB)");
    const JsonShape shape = jsonShape(text);
    if (shape.tooDeepLine)
        throw UsageError(name + ": line " + std::to_string(*shape.tooDeepLine) + ": nested deeper than " +
                         std::to_string(kDeepestSoundingJson) + " levels; readings are an array of objects");
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw UsageError(name + ": line " + std::to_string(lineOfByte(text, error.byte)) + ": not valid JSON");
    } catch (const Json::out_of_range&) {
        // The parser says no more than that a number overflows.
        throw UsageError(name + ": not valid JSON: a number in it is beyond any double");
    }
    if (!json.is_array()) throw UsageError(name + ": the JSON of a station feed is an array of readings");
    SoundingFile file;
    std::map<std::string, std::uint32_t, std::less<>> indexOf;
    for (std::size_t index = 0; index < json.size(); ++index) {
        const std::size_t line = index < shape.entryLines.size() ? shape.entryLines[index] : 1;
        const std::string where =
            name + ": line " + std::to_string(line) + ": reading " + std::to_string(index + 1);
        readReading(json[index], where, file, indexOf);
    }
    return file;
}

}  // namespace

bool isStationCode(std::string_view code) {
    return !code.empty() && code.size() <= kLongestCode && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

SoundingFile readSoundingFile(std::string_view text, const std::string& name) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        throw UsageError(name + ": the file is empty; give CSV with a header, or JSON");
    if (text[first] == '[' || text[first] == '{') return readJson(text, name);
    return readCsv(text, name);
}

}  // namespace tarvelo
