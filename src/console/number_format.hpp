// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number-to-text rules: the free form of a number item, the fixed
// one-decimal field of the report's MUF column, and the conversion to a
// 16-bit whole number.

#include <string>

#include "base/fault.hpp"

namespace tarvelo {

// The text of a number: sign position, then the digits (seven significant
// digits at most, exponent form outside the fixed range).
std::string formatNumber(float value);
// The numeric field of the "##.#" pattern for a value: rounded half up to one
// decimal. Longer than the field when the value does not fit.
std::string formatFixedField(float value, int integerDigits, int decimals);
// A single-precision value to a 16-bit whole number, halves away from zero;
// "Overflow" outside -32768 to 32767.
int toWholeNumber(float value, FaultLocation where);

}  // namespace tarvelo
