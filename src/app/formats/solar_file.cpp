// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/solar_file.hpp"

#include <algorithm>
#include <map>

#include "app/formats/hour_fields.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/text_checks.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {

namespace {

constexpr std::string_view kTimeTag = "time-tag";
// The smoothed flux of each kind of table.
constexpr std::string_view kPredictedFlux = "predicted_f10.7";
constexpr std::string_view kObservedFlux = "smoothed_f10.7";
// What both tables write for a value not yet known.
constexpr float kNotYetKnown = -1.0f;

// The tables nest two deep (an array of objects of numbers and strings).
// The JSON library's writer and its values recurse once per level, so a
// small file nested many thousands deep would run them out of stack: deeper
// files are refused before they are parsed, with room to spare for a table
// that grows a level.
constexpr std::size_t kDeepestNesting = 16;
// How much of a value from the file a message quotes.
constexpr std::size_t kMostQuoted = 40;

// The byte where the text first opens more than limit arrays and objects
// inside each other, brackets inside strings aside; nothing when it never
// does. Whether the text is JSON at all is the parser's to judge.
std::optional<std::size_t> byteNestedDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        if (inString) {
            if (byte == '\\') ++at;
            else if (byte == '"') inString = false;
        } else if (byte == '"') {
            inString = true;
        } else if (byte == '[' || byte == '{') {
            if (++depth > limit) return at;
        } else if ((byte == ']' || byte == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// A value from the file as a message quotes it: its JSON, cut short.
std::string quoted(const Json& value) { return openingOf(value.dump(), kMostQuoted); }

struct Entry {
    const Json& object;
    std::size_t number;  // from 1, as a reader counts
};

std::string where(const std::string& name, const Entry& entry) {
    return name + ": entry " + std::to_string(entry.number);
}

SolarSource tableKind(const Json& first, const std::string& name) {
    if (first.is_object() && first.contains(kPredictedFlux)) return SolarSource::predicted;
    if (first.is_object() && first.contains(kObservedFlux)) return SolarSource::observed;
    throw UsageError(name + ": not a table of the solar cycle; its entries have neither \"" +
                     std::string(kPredictedFlux) + "\" (the predicted cycle) nor \"" + std::string(kObservedFlux) +
                     "\" (the observed cycle's indices)");
}

// "YYYY-MM", a month 1 to 12.
std::optional<YearMonth> readTimeTag(const std::string& text) {
    constexpr std::size_t kLength = 7;
    if (text.size() != kLength || text[4] != '-') return std::nullopt;
    const std::optional<int> year = wholeNumber(std::string_view(text).substr(0, 4));
    const std::optional<int> month = wholeNumber(std::string_view(text).substr(5));
    if (!year || !month || *month < 1 || *month > 12) return std::nullopt;
    return YearMonth{*year, *month};
}

YearMonth entryMonth(const Entry& entry, const std::string& name) {
    const auto tag = entry.object.find(kTimeTag);
    if (tag == entry.object.end()) throw UsageError(where(name, entry) + " has no \"time-tag\"");
    const std::optional<YearMonth> month = tag->is_string() ? readTimeTag(tag->get<std::string>()) : std::nullopt;
    if (!month) {
        throw UsageError(where(name, entry) + ": the time-tag " + quoted(*tag) +
                         " is not a month written YYYY-MM");
    }
    return *month;
}

// The entry's flux, or nothing when not yet known.
std::optional<float> entryFlux(const Entry& entry, std::string_view field, const std::string& name,
                               YearMonth month) {
    const std::string at = where(name, entry) + " (" + yearMonthText(month) + ")";
    const auto value = entry.object.find(field);
    if (value == entry.object.end()) throw UsageError(at + " has no \"" + std::string(field) + "\"");
    if (!value->is_number()) {
        throw UsageError(at + ": \"" + std::string(field) + "\" is " + quoted(*value) + ", not a number");
    }
    const float flux = value->get<float>();
    if (flux == kNotYetKnown) return std::nullopt;
    if (!(flux >= 0.0f)) {
        throw UsageError(at + ": \"" + std::string(field) + "\" is " + shortestDecimal(flux) +
                         "; a flux is not negative (-1 stands for a value not yet known)");
    }
    return flux;
}

}  // namespace

SolarTable readSolarTable(std::string_view text, const std::string& name) {
    if (const std::optional<std::size_t> at = byteNestedDeeperThan(text, kDeepestNesting)) {
        throw UsageError(name + ": not a table of the solar cycle; it nests arrays and objects more than " +
                         std::to_string(kDeepestNesting) + " deep (at byte " + std::to_string(*at + 1) + ")");
    }
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        throw UsageError(name + ": not a table of the solar cycle; the space-weather service's JSON files are "
                                "an array of monthly entries");
    }
    if (json.empty()) throw UsageError(name + ": the table has no entries");
    SolarTable table{name, tableKind(json.front(), name), {}};
    const std::string_view field = table.source == SolarSource::predicted ? kPredictedFlux : kObservedFlux;
    std::map<YearMonth, std::size_t> entryOfMonth;
    for (std::size_t index = 0; index < json.size(); ++index) {
        const Entry entry{json[index], index + 1};
        if (!entry.object.is_object()) throw UsageError(where(name, entry) + " is not an object");
        const YearMonth month = entryMonth(entry, name);
        const auto [earlier, first] = entryOfMonth.emplace(month, entry.number);
        if (!first) {
            throw UsageError(where(name, entry) + " gives " + yearMonthText(month) + " again (entry " +
                             std::to_string(earlier->second) + " gives it first)");
        }
        if (const std::optional<float> flux = entryFlux(entry, field, name, month))
            table.months.push_back({month, *flux});
    }
    std::sort(table.months.begin(), table.months.end(),
              [](const MonthlyFlux& a, const MonthlyFlux& b) { return a.month < b.month; });
    return table;
}

}  // namespace tarvelo
