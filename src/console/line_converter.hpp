// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion of one typed line into the values a prompt asked for: one field
// per asked kind, separated by commas. Pure: no I/O and no shared state, so
// the line editor can retry as often as it likes.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvelo {

enum class AnswerKind { number, text };

// float for a number field, std::string for a text field.
using Answer = std::variant<float, std::string>;

// redo: the line does not fit the asked kinds.
// overflow: a number is beyond the single-precision range or an ampersand
// form beyond 16 bits; the caller shows "Overflow" before "?Redo from start".
enum class ConversionFailure { redo, overflow };

using ConversionResult = std::variant<std::vector<Answer>, ConversionFailure>;

// The line may hold any bytes, NUL included. The first fault met reading
// from the left decides the failure; a number's overflow is found when that
// number ends, before what follows it is looked at.
ConversionResult convertLine(std::string_view line, std::span<const AnswerKind> kinds);

}  // namespace tarvelo
