// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/number_format.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tarvelo {

namespace {

// A positive value as decimal digits d1 d2 d3 ...: value = d1.d2d3... x 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// The significant digits of a value as one whole number:
// value = digits x 10^(exponent - number of digits + 1).
struct WholeDigits {
    std::uint64_t digits;
    int exponent;
};

// The expansions that expandByIntegers makes: of values from 1 to below ten
// million, to seven, eight or nine significant digits.
bool expandsByIntegers(float magnitude, int significantDigits) {
    return magnitude >= 1.0f && magnitude < 1e7f && significantDigits >= 7 && significantDigits <= 9;
}

// The expansion below for the numbers most often shown (MUFs, coordinates,
// frequencies), in integers: a float in the range is m / 2^s exactly, with m
// below 2^24, so its digits are m x 10^k / 2^s rounded to the nearest whole
// number (ties to even), and m x 10^k fits in 64 bits.
WholeDigits expandByIntegers(float magnitude, int significantDigits) {
    // A normal float: the 23 stored bits of the mantissa behind its leading
    // one, and the exponent biased by 127 (150 with the point after the
    // mantissa's last bit).
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int shift = 150 - static_cast<int>(bits >> 23);  // 0 to 23 in the range
    int exponent = 0;
    while (static_cast<float>(kPowersOfTen[exponent + 1]) <= magnitude) ++exponent;
    const std::uint64_t scaled = mantissa * kPowersOfTen[significantDigits - 1 - exponent];
    std::uint64_t digits = scaled >> shift;
    if (shift > 0) {
        const std::uint64_t rest = scaled - (digits << shift);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    }
    if (digits == kPowersOfTen[significantDigits]) {  // rounded up to the next power of ten
        digits /= 10;
        ++exponent;
    }
    return WholeDigits{digits, exponent};
}

// The exact-to-nearest decimal expansion of a float with the given number of
// significant digits. A float printed this way is decided on a longer
// expansion than the one shown, so a value held just below a tie (2.05 is
// 2.04999995) rounds the way it was typed.
DecimalDigits expand(float magnitude, int significantDigits) {
    // An infinity or a NaN is the trace of an operation that failed without
    // being noticed; it is reported as that failure, never shown as text.
    if (std::isnan(magnitude)) raiseFault(ErrorCode::illegalFunctionCall, {fault_unit::numbers, 1});
    if (std::isinf(magnitude)) raiseFault(ErrorCode::overflow, {fault_unit::numbers, 2});
    if (expandsByIntegers(magnitude, significantDigits)) {
        const WholeDigits whole = expandByIntegers(magnitude, significantDigits);
        char digits[16];
        char* end = std::to_chars(digits, digits + sizeof digits, whole.digits).ptr;
        return DecimalDigits{std::string(digits, end), whole.exponent};
    }
    // to_chars gives the digits printf's "%.*e" gives (the exact value
    // rounded to nearest, ties to even), without the cost of printf.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                       std::chars_format::scientific, significantDigits - 1);
    DecimalDigits result;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') result.digits.push_back(*p);
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, written.ptr, result.exponent);
    return result;
}

// Keeps the first `keep` digits, rounding half up on the digit after them.
// A carry out of the first digit adds a new leading one.
std::string roundHalfUp(std::string digits, std::size_t keep) {
    const bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (!up) return digits;
    std::size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[i - 1];
    }
    return digits;
}

std::string twoDigitExponent(int exponent) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return buffer;
}

}  // namespace

std::string formatNumber(float value) {
    if (value == 0.0f) return " 0";
    const char sign = value < 0.0f ? '-' : ' ';
    if (std::fabs(value) < 1e7f && value == std::trunc(value)) {
        // A whole number of up to seven digits reads as its digits, as the
        // rule below would give it; hours, axis numbers, ranges and bearings
        // are such numbers, and this way costs no decimal expansion.
        char digits[8] = {sign};
        const auto end = std::to_chars(digits + 1, digits + sizeof digits, static_cast<long>(std::fabs(value))).ptr;
        return std::string(digits, end);
    }
    std::string text(1, sign);
    DecimalDigits number = expand(std::fabs(value), 9);
    number.digits = roundHalfUp(number.digits, 7);
    if (number.digits.size() > 7) {  // 9999999.5 became 10000000
        number.digits.pop_back();
        ++number.exponent;
    }
    number.digits.erase(number.digits.find_last_not_of('0') + 1);

    const int n = static_cast<int>(number.digits.size());
    const int k = number.exponent - (n - 1);  // magnitude = D x 10^k
    if (k >= -7 && n + k <= 7) {
        if (k >= 0) {
            text += number.digits + std::string(k, '0');
        } else if (n + k > 0) {
            text += number.digits.substr(0, n + k) + "." + number.digits.substr(n + k);
        } else {
            text += "." + std::string(-(n + k), '0') + number.digits;
        }
    } else {
        text += number.digits.substr(0, 1);
        if (n > 1) text += "." + number.digits.substr(1);
        text += twoDigitExponent(k + n - 1);
    }
    return text;
}

// The field's text, right-aligned in width columns, or marked with a
// leading "%" where it does not fit.
std::string inField(std::string_view text, std::size_t width) {
    if (text.size() > width) return "%" + std::string(text);
    return std::string(width - text.size(), ' ').append(text);
}

// The fixed field's decimals that fixedFieldByIntegers takes.
constexpr int kMostDecimalsByIntegers = 3;

// The fixed field from the eight digits of expandByIntegers as one whole
// number: the digits past the field's decimals dropped, half up on the first
// of them, as the digit by digit way below does it.
std::string fixedFieldByIntegers(float value, int integerDigits, int decimals) {
    const WholeDigits number = expandByIntegers(std::fabs(value), 8);
    const int dropped = 7 - number.exponent - decimals;
    std::uint64_t scaled = 0;  // the value x 10^decimals
    if (dropped > 0) {
        scaled = number.digits / kPowersOfTen[dropped];
        if (number.digits / kPowersOfTen[dropped - 1] % 10 >= 5) ++scaled;
    } else {
        scaled = number.digits * kPowersOfTen[-dropped];
    }
    const std::uint64_t unit = kPowersOfTen[decimals];
    char text[32];
    char* end = text;
    if (value < 0.0f) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, scaled / unit).ptr;
    if (decimals > 0) {
        *end++ = '.';
        std::uint64_t fraction = scaled % unit;
        for (int i = decimals - 1; i >= 0; --i) {
            end[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += decimals;
    }
    return inField(std::string_view(text, static_cast<std::size_t>(end - text)),
                   static_cast<std::size_t>(integerDigits + 1 + decimals));
}

std::string formatFixedField(float value, int integerDigits, int decimals) {
    if (decimals >= 0 && decimals <= kMostDecimalsByIntegers && expandsByIntegers(std::fabs(value), 8))
        return fixedFieldByIntegers(value, integerDigits, decimals);
    const DecimalDigits number = expand(std::fabs(value), 8);
    const auto places = static_cast<std::size_t>(decimals);
    // The digits laid out as integer part and fraction to one digit past the
    // field's decimals, behind a zero that takes a carry out of the first one.
    const bool belowOne = number.exponent < 0;
    const std::size_t integerLength = belowOne ? 1 : static_cast<std::size_t>(number.exponent) + 1;
    const std::size_t firstDigitAt = belowOne ? 1 + static_cast<std::size_t>(-number.exponent) : 1;
    const std::size_t laidLength = 1 + integerLength + places + 1;
    std::string laidOut(laidLength, '0');
    char* laid = laidOut.data();
    if (firstDigitAt < laidLength) number.digits.copy(laid + firstDigitAt, laidLength - firstDigitAt);
    // Half up on the digit past the decimals, which then goes.
    const std::size_t kept = laidLength - 1;
    if (laid[kept] >= '5') {
        std::size_t i = kept;
        while (laid[--i] == '9') laid[i] = '0';
        ++laid[i];
    }
    // Leading zeros go, but a whole part of zero keeps its one digit.
    const std::size_t wholeEnd = 1 + integerLength;
    std::size_t firstShown = 0;
    while (firstShown + 1 < wholeEnd && laid[firstShown] == '0') ++firstShown;

    std::string text;
    if (value < 0.0f) text += '-';
    text.append(laid + firstShown, wholeEnd - firstShown);
    if (decimals > 0) text.append(1, '.').append(laid + wholeEnd, places);
    return inField(text, static_cast<std::size_t>(integerDigits + 1 + decimals));
}

int toWholeNumber(float value, FaultLocation where) {
    const float rounded = std::round(value);  // halves away from zero
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) raiseFault(ErrorCode::overflow, where);
    return static_cast<int>(rounded);
}

}  // namespace tarvelo
