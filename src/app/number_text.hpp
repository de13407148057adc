#pragma once
// Numbers between the program and other programs: the shortest decimal that
// reads back to the very same float, so a script gets the program's value
// exactly, and the reading of a number given on the command line.

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/number_range.hpp"

namespace tarvelo {

inline std::string shortestDecimal(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

// A decimal or exponent number ("100", "-0.5", "1e3") as the float nearest
// to it, as the dialogue reads a typed number; nothing for any other text
// and for a number beyond the program's range.
inline std::optional<float> readNumber(std::string_view text) {
    float value = 0.0f;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    if (std::fabs(value) > kLargestNumber) return std::nullopt;
    return value;
}

}  // namespace tarvelo
