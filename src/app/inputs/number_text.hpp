// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers between the program and other programs: the shortest decimal that
// reads back to the very same float, so a script gets the program's value
// exactly, and the reading of a number given on the command line.

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/line_converter.hpp"

namespace tarvelo {

inline std::string shortestDecimal(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

// The same for a double, where a float's seven digits are too few: the
// corners and pixel sizes of a map placed on the Earth.
inline std::string shortestDoubleDecimal(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

// The same without an exponent ("0.00001", not "1e-05"), for the places
// where a number is read back as digits with a decimal point.
inline std::string shortestPlainDecimal(float value) {
    // Room for the longest: the smallest float written out in full.
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

// A whole decimal number without sign, or nothing.
inline std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc{} || stop != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A decimal or exponent number ("100", "-0.5", "1e3") as the float the
// dialogue takes for the same typed text; nothing for any other text (the
// dialogue's blanks inside a number, "&H" forms and type marks included) and
// for a number beyond the program's range.
inline std::optional<float> readNumber(std::string_view text) {
    // from_chars only checks the form; an underflow is a well-formed number.
    float unused = 0.0f;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, unused);
    if (stop != end || (error != std::errc{} && error != std::errc::result_out_of_range)) return std::nullopt;
    // The value is the dialogue's own reading: no negative zero, 0 for a
    // number too small for a float, nothing beyond the range.
    constexpr AnswerKind kOneNumber[] = {AnswerKind::number};
    const ConversionResult converted = convertLine(text, kOneNumber);
    const auto* answers = std::get_if<std::vector<Answer>>(&converted);
    if (answers == nullptr) return std::nullopt;
    return std::get<float>(answers->front());
}

}  // namespace tarvelo
