// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables and texts the program sets up at start-up.

#include <array>
#include <string_view>

namespace tarvelo {

// February always has 28 days: the program knows no leap years.
inline constexpr std::array<float, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::string_view kMonthAbbreviations = "JanFebMarAprMayJunJulAugSepOctNovDec";
inline constexpr std::string_view kTitle = "TARVELO, Ver. 4.1, by ZEKO";

}  // namespace tarvelo
