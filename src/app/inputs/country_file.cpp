// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/country_file.hpp"

#include <algorithm>
#include <cctype>

#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

// Turns the text of a country file into entities and two lookup tables, one of prefixes and one of
// whole calls, and finds call signs in them. readCountryFile alternates between a header line,
// which becomes an entity, and the comma-separated entries below it up to a ';', each stored with
// that entity's index. Any error on a line ends the reading through LineReader::fail, so a partly
// read file is never returned. The lookups only read the finished tables, and the entity pointers
// they hand out point into the CountryFile, which must outlive them.
constexpr std::size_t kHeaderFields = 8;
constexpr int kHighestCqZone = 40;
constexpr int kHighestItuZone = 90;
// The '\r' lets files with CRLF line ends through, since lines are split at '\n' alone.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

class LineReader {
public:
    explicit LineReader(const std::string& name) : name_(name) {}
    // Being [[noreturn]], it lets callers use a value right after the check that calls it, with no
    // else branch.
    [[noreturn]] void fail(std::size_t line, const std::string& problem) const {
        throw UsageError(name_ + ":" + std::to_string(line) + ": " + problem);
    }

private:
    // A reference, not a copy: the name must outlive the reader, as readCountryFile's parameter
    // does.
    const std::string& name_;
};

std::string upperText(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for negative values, which a plain char outside ASCII may have, hence
    // the cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool isCallCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/'; }

// The quoted text of a message, cut short, since a field may be anything.
std::string quoted(std::string_view text) {
    constexpr std::size_t kLongestQuote = 40;
    const std::string_view shown = text.substr(0, kLongestQuote);
    return "\"" + std::string(shown) + (shown.size() < text.size() ? "...\"" : "\"");
}

int zoneField(const LineReader& reader, std::size_t line, std::string_view text, std::string_view what, int highest) {
    const std::optional<int> zone = wholeNumber(trimmed(text, kBlanks));
    // Both ends are allowed: for a CQ zone 1 and 40 pass, 0 and 41 fail.
    if (!zone || *zone < 1 || *zone > highest)
        reader.fail(line, std::string(what) + " " + quoted(trimmed(text, kBlanks)) + " is no zone 1 to " +
                              std::to_string(highest));
    return *zone;
}

float degreesField(const LineReader& reader, std::size_t line, std::string_view text, std::string_view what,
                   float largest) {
    const std::optional<float> degrees = readNumber(trimmed(text, kBlanks));
    if (!degrees || *degrees < -largest || *degrees > largest)
        reader.fail(line, std::string(what) + " " + quoted(trimmed(text, kBlanks)) + " is not -" +
                              shortestDecimal(largest) + " to " + shortestDecimal(largest) + " degrees");
    return *degrees;
}

// "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:".
CountryEntity entityOfHeader(const LineReader& reader, std::size_t line, const std::vector<std::string_view>& fields) {
    CountryEntity entity;
    entity.name = std::string(trimmed(fields[0], kBlanks));
    if (entity.name.empty()) reader.fail(line, "an entity without a name");
    entity.cqZone = zoneField(reader, line, fields[1], "the CQ zone", kHighestCqZone);
    entity.ituZone = zoneField(reader, line, fields[2], "the ITU zone", kHighestItuZone);
    entity.continent = std::string(trimmed(fields[3], kBlanks));
    // The comparison is exact, so a continent in lower case is refused.
    if (std::find(std::begin(kContinents), std::end(kContinents), entity.continent) == std::end(kContinents))
        reader.fail(line, "the continent " + quoted(entity.continent) + " is none of AF, AN, AS, EU, NA, OC, SA");
    entity.latitude = degreesField(reader, line, fields[4], "the latitude", 90.0f);
    entity.longitude = degreesField(reader, line, fields[5], "the longitude", 180.0f);
    // The offset is checked but not stored; CountryEntity has no field for it.
    if (!readNumber(trimmed(fields[6], kBlanks)))
        reader.fail(line, "the UTC offset " + quoted(trimmed(fields[6], kBlanks)) + " is not a number of hours");
    std::string_view primary = trimmed(fields[7], kBlanks);
    // One leading '*' is dropped, so "*JA" is stored as "JA", while a '*' alone leaves nothing and
    // fails below.
    if (!primary.empty() && primary.front() == '*') primary.remove_prefix(1);
    if (primary.empty() || !std::all_of(primary.begin(), primary.end(), isCallCharacter))
        reader.fail(line, "the primary prefix " + quoted(trimmed(fields[7], kBlanks)) + " is no prefix");
    entity.primaryPrefix = upperText(primary);
    return entity;
}

// The text up to the closing mark, from just after the opening one.
std::string_view enclosed(const LineReader& reader, std::size_t line, std::string_view entry, std::size_t& at,
                          char close) {
    // On entry `at` is on the opening mark. The search starts one past it, which lets '~' serve as
    // both the opening and the closing mark. In "JA(26)[45]" with `at` on 2 the closing mark is at
    // 5, "26" is returned and `at` becomes 6, the next opening mark.
    const std::size_t end = entry.find(close, at + 1);
    if (end == std::string_view::npos)
        reader.fail(line, "the prefix " + quoted(entry) + " opens '" + std::string(1, entry[at]) + "' without '" +
                              std::string(1, close) + "'");
    const std::string_view inside = entry.substr(at + 1, end - at - 1);
    at = end + 1;
    return inside;
}

// "=JA1ABC(26)[45]<35.1/-139.2>{AS}~-9~": the call or prefix, then what it overrides.
void readEntry(const LineReader& reader, std::size_t line, std::string_view entry, std::size_t entity,
               CountryFile& file) {
    // front() needs a non-empty entry; readCountryFile skips the empty ones.
    const bool wholeCall = entry.front() == '=';
    std::size_t at = wholeCall ? 1 : 0;
    const std::size_t start = at;
    while (at < entry.size() && isCallCharacter(entry[at])) ++at;
    if (at == start) reader.fail(line, "the prefix " + quoted(entry) + " has no letters or digits");
    const std::string call = upperText(entry.substr(start, at - start));
    // An override left unset means that the entity's own value applies, which matchOf fills in.
    CountryPrefix prefix{entity, {}, {}, {}, {}};
    // The overrides may come in any order, and a repeated one replaces the earlier. Each case
    // moves `at` on through enclosed and the default throws, so the loop ends.
    while (at < entry.size()) {
        const char mark = entry[at];
        switch (mark) {
            case '(':
                prefix.cqZone = zoneField(reader, line, enclosed(reader, line, entry, at, ')'), "the CQ zone", kHighestCqZone);
                break;
            case '[':
                prefix.ituZone =
                    zoneField(reader, line, enclosed(reader, line, entry, at, ']'), "the ITU zone", kHighestItuZone);
                break;
            case '<': {
                const std::string_view position = enclosed(reader, line, entry, at, '>');
                const std::size_t slash = position.find('/');
                if (slash == std::string_view::npos)
                    reader.fail(line, "the position of " + quoted(entry) + " is not <latitude/longitude>");
                prefix.latitude = degreesField(reader, line, position.substr(0, slash), "the latitude", 90.0f);
                prefix.longitude = degreesField(reader, line, position.substr(slash + 1), "the longitude", 180.0f);
                break;
            }
            // The continent and the offset need their closing mark, but their text is neither
            // checked nor kept.
            case '{':
                enclosed(reader, line, entry, at, '}');
                break;
            case '~':
                enclosed(reader, line, entry, at, '~');
                break;
            default:
                reader.fail(line, "the prefix " + quoted(entry) + " has '" + std::string(1, mark) +
                                      "' where (zone), [zone], <lat/lon>, {continent} or ~offset~ may follow");
        }
    }
    auto& table = wholeCall ? file.calls : file.prefixes;
    // emplace leaves an existing key alone, so a prefix listed twice stays with the entity that
    // came first.
    table.emplace(call, prefix);
}

std::vector<std::string_view> fileLines(std::string_view text) {
    std::vector<std::string_view> lines = splitAt(text, '\n');
    // A final newline leaves one empty piece after it, which is no line of the file.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

CountryFile readCountryFile(std::string_view text, const std::string& name) {
    const LineReader reader(name);
    CountryFile file{name, {}, {}, {}};
    const std::vector<std::string_view> lines = fileLines(text);
    std::size_t index = 0;
    while (index < lines.size()) {
        // Messages count lines from 1, index from 0.
        const std::size_t headerLine = index + 1;
        const std::string_view header = trimmed(lines[index++], kBlanks);
        if (header.empty()) continue;
        std::vector<std::string_view> fields = splitAt(header, ':');
        // Eight fields that each end in ':' split into nine pieces, the last of them blank.
        if (fields.size() != kHeaderFields + 1 || !trimmed(fields[kHeaderFields], kBlanks).empty())
            reader.fail(headerLine, "not an entity's line of 8 fields, each ending in ':' (name: CQ zone: ITU zone: "
                                    "continent: latitude: longitude: UTC offset: prefix:)");
        file.entities.push_back(entityOfHeader(reader, headerLine, fields));
        // An index rather than a pointer, because the vector may move its elements as later
        // entities are added.
        const std::size_t entity = file.entities.size() - 1;
        // The prefixes follow, separated by commas, over as many lines as
        // they take, up to a ';'.
        bool ended = false;
        while (!ended) {
            // The text ran out, so the message gives the header's line, where the unfinished list
            // belongs.
            if (index == lines.size())
                reader.fail(headerLine, "the prefixes of " + quoted(file.entities.back().name) + " end without ';'");
            const std::size_t line = index + 1;
            std::string_view list = trimmed(lines[index++], kBlanks);
            // Only blanks may follow the ';', so the next entity has to start on a new line.
            if (const std::size_t end = list.find(';'); end != std::string_view::npos) {
                if (!trimmed(list.substr(end + 1), kBlanks).empty())
                    reader.fail(line, "text after the ';' that ends the prefixes of " + quoted(file.entities.back().name));
                list = list.substr(0, end);
                ended = true;
            }
            for (const std::string_view item : splitAt(list, ',')) {
                const std::string_view entry = trimmed(item, kBlanks);
                // The comma that ends a continued line, as in "JL,JM,", leaves an empty item,
                // which is skipped.
                if (!entry.empty()) readEntry(reader, line, entry, entity, file);
            }
        }
    }
    if (file.entities.empty()) throw UsageError(name + ": holds no entity; a country file lists them one by one");
    return file;
}

namespace {

// Overrides win one by one: =JA1ABC(26)<35.1/-139.2> under Japan (25, 45) gives CQ zone 26 and
// that position, but ITU zone 45 from the entity. Latitude and longitude never mix sources, as
// readEntry sets both or neither.
CountryMatch matchOf(const CountryFile& file, const std::string& text, const CountryPrefix& prefix) {
    const CountryEntity& entity = file.entities[prefix.entity];
    return {&entity, text,
            Site{entity.name, prefix.latitude.value_or(entity.latitude), prefix.longitude.value_or(entity.longitude)},
            prefix.cqZone.value_or(entity.cqZone), prefix.ituZone.value_or(entity.ituZone)};
}

}  // namespace

std::optional<CountryMatch> lookUpCall(const CountryFile& file, std::string_view call) {
    const std::string upper = upperText(call);
    // Whole calls go first, as they are exceptions to the prefix they begin with.
    if (const auto whole = file.calls.find(upper); whole != file.calls.end()) return matchOf(file, upper, whole->second);
    // Shortening from the end makes the first hit the longest prefix: with only JA listed,
    // "ja1xyz" is tried as JA1XYZ, JA1XY, JA1X, JA1, then JA. An empty call skips the loop and
    // finds nothing.
    for (std::size_t length = upper.size(); length > 0; --length) {
        const std::string start = upper.substr(0, length);
        if (const auto prefix = file.prefixes.find(start); prefix != file.prefixes.end())
            return matchOf(file, start, prefix->second);
    }
    return std::nullopt;
}

const CountryEntity* entityOfPrefix(const CountryFile& file, std::string_view prefix) {
    // Only the prefix table is searched, without shortening, so a =CALL entry is not found here.
    const auto found = file.prefixes.find(upperText(prefix));
    return found == file.prefixes.end() ? nullptr : &file.entities[found->second.entity];
}

}  // namespace tarvelo
