#include "console/number_format.hpp"

#include <cmath>
#include <cstdio>

namespace tarvelo {

namespace {

// A positive value as decimal digits d1 d2 d3 ...: value = d1.d2d3... x 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The exact-to-nearest decimal expansion of a float with the given number of
// significant digits. A float printed this way is decided on a longer
// expansion than the one shown, so a value held just below a tie (2.05 is
// 2.04999995) rounds the way it was typed.
DecimalDigits expand(float magnitude, int significantDigits) {
    // An infinity or a NaN is the trace of an operation that failed without
    // being noticed; it is reported as that failure, never shown as text.
    if (std::isnan(magnitude)) raiseFault(ErrorCode::illegalFunctionCall, {fault_unit::numbers, 1});
    if (std::isinf(magnitude)) raiseFault(ErrorCode::overflow, {fault_unit::numbers, 2});
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, static_cast<double>(magnitude));
    DecimalDigits result;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') result.digits.push_back(*p);
    result.exponent = std::atoi(p + 1);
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
    std::string text = value < 0.0f ? "-" : " ";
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

std::string formatFixedField(float value, int integerDigits, int decimals) {
    DecimalDigits number = expand(std::fabs(value), 8);
    // Lay the digits out as integer part and fraction, then round the
    // fraction half up to the field's decimals.
    std::string integerPart;
    std::string fraction;
    if (number.exponent >= 0) {
        const std::size_t integerLength = static_cast<std::size_t>(number.exponent) + 1;
        while (number.digits.size() < integerLength) number.digits.push_back('0');
        integerPart = number.digits.substr(0, integerLength);
        fraction = number.digits.substr(integerLength);
    } else {
        integerPart = "0";
        fraction = std::string(-number.exponent - 1, '0') + number.digits;
    }
    fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');
    std::string rounded = roundHalfUp(integerPart + fraction, integerPart.size() + static_cast<std::size_t>(decimals));
    const std::size_t wholeLength = rounded.size() - static_cast<std::size_t>(decimals);
    std::string whole = rounded.substr(0, wholeLength);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));

    std::string text = (value < 0.0f ? "-" : "") + whole;
    if (decimals > 0) text += "." + rounded.substr(wholeLength);
    const std::size_t width = static_cast<std::size_t>(integerDigits + 1 + decimals);
    if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
    return "%" + text;
}

int toWholeNumber(float value, FaultLocation where) {
    const float rounded = std::round(value);  // halves away from zero
    if (!(rounded >= -32768.0f && rounded <= 32767.0f)) raiseFault(ErrorCode::overflow, where);
    return static_cast<int>(rounded);
}

}  // namespace tarvelo
