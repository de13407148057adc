// SPDX-License-Identifier: GPL-3.0-or-later
// Build: clang++-14 -std=c++20 -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I src fuzz/line_converter_fuzz.cpp src/console/line_converter.cpp -o line_converter_fuzz
// Run:   mkdir -p /tmp/lc && ./line_converter_fuzz -max_len=256 -max_total_time=120 /tmp/lc fuzz/corpus/line_converter/
//
// The first byte chooses the asked kinds, the rest (at most 255 bytes) is the
// typed line. Beyond not crashing, every result is checked against properties
// that hold whatever the line: numbers in range, plain decimals rounded as
// std::strtof rounds them, number lines blind to case and blanks, and texts
// read as the quote and trim rules say.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_converter.hpp"

using namespace tarvelo;

namespace {

constexpr float largest = 0x1.fffffep126f;
constexpr std::size_t longestLine = 255;

void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string withoutSpace(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!isSpace(c)) out.push_back(c);
    return out;
}

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<std::string_view> splitAtCommas(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// Sign, digits, at most one point, at least one digit: the form std::strtof
// reads the same way as the converter should.
bool isPlainDecimal(const std::string& field) {
    std::size_t i = field.empty() || (field[0] != '+' && field[0] != '-') ? 0 : 1;
    bool digit = false;
    bool point = false;
    for (; i < field.size(); ++i) {
        if (field[i] >= '0' && field[i] <= '9') digit = true;
        else if (field[i] == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

void checkNumbers(std::string_view line, std::span<const AnswerKind> kinds, const ConversionResult& result) {
    if (const auto* answers = std::get_if<std::vector<Answer>>(&result)) {
        for (const Answer& answer : *answers) {
            const float value = std::get<float>(answer);
            check(std::isfinite(value) && std::fabs(value) <= largest, "number within the single-precision range");
            check(!(value == 0.0f && std::signbit(value)), "no negative zero");
        }
    }
    const std::string bare = withoutSpace(line);
    check(convertLine(bare, kinds) == result, "blanks, tabs and line feeds ignored in number lines");
    check(convertLine(upperCase(line), kinds) == result, "number lines ignore letter case");

    const std::vector<std::string_view> fields = splitAtCommas(bare);
    if (fields.size() != kinds.size()) return;
    std::vector<Answer> expected;
    bool tooLarge = false;
    for (const std::string_view field : fields) {
        const std::string text(field);
        if (!isPlainDecimal(text)) return;
        const float value = std::strtof(text.c_str(), nullptr);
        tooLarge = tooLarge || !(std::fabs(value) < 0x1p127f);
        expected.emplace_back(value);
    }
    if (tooLarge) check(result == ConversionResult{ConversionFailure::overflow}, "a plain decimal beyond range overflows");
    else check(result == ConversionResult{expected}, "plain decimals round as std::strtof");
}

// One text: the whole line is the field, so its value follows directly from
// the quote and trim rules.
void checkText(std::string_view line, const ConversionResult& result) {
    std::size_t start = 0;
    while (start < line.size() && isSpace(line[start])) ++start;
    std::optional<std::string> expected;
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        const std::string_view inside = line.substr(start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1);
        const std::string_view after = close == std::string_view::npos ? std::string_view{} : line.substr(close + 1);
        if (withoutSpace(after).empty()) expected = std::string(inside);
    } else if (line.find(',', start) == std::string_view::npos) {
        std::string text(line.substr(start));
        text.erase(text.find_last_not_of(' ') + 1);
        expected = text;
        if (const auto* answers = std::get_if<std::vector<Answer>>(&result)) {
            const std::string& got = std::get<std::string>(answers->front());
            check(got.empty() || got.back() != ' ', "an unquoted text has no trailing blanks");
        }
    }
    if (expected) check(result == ConversionResult{std::vector<Answer>{*expected}}, "text read by the quote and trim rules");
    else check(result == ConversionResult{ConversionFailure::redo}, "a text line that breaks the rules is redone");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<AnswerKind> choices[] = {
        {AnswerKind::number}, {AnswerKind::number, AnswerKind::number}, {AnswerKind::text}};
    if (size == 0) return 0;
    const std::vector<AnswerKind>& kinds = choices[data[0] % 3];
    const std::string_view line(reinterpret_cast<const char*>(data + 1), std::min(size - 1, longestLine));

    const ConversionResult result = convertLine(line, kinds);
    check(convertLine(line, kinds) == result, "the same line converts the same way");
    if (const auto* answers = std::get_if<std::vector<Answer>>(&result)) {
        check(answers->size() == kinds.size(), "one value per asked kind");
        for (std::size_t i = 0; i < kinds.size(); ++i)
            check(std::holds_alternative<float>((*answers)[i]) == (kinds[i] == AnswerKind::number), "values of the asked kinds");
    }
    if (kinds[0] == AnswerKind::text) checkText(line, result);
    else checkNumbers(line, kinds, result);
    return 0;
}
