// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bar chart shared by the screen and the paper copy: the scale, the axis
// numbers above and below it, and the column that stands for a MUF.

#include <cmath>
#include <string_view>

#include "dialogue/case_record.hpp"

namespace tarvelo {

// One column per MHz: column 20 is 0 MHz, the bars stand at 0, 5, ..., 55 MHz.
inline constexpr int kChartZeroColumn = 20;
inline constexpr int kChartLastColumn = 80;
inline constexpr std::string_view kChartScale = "|====|====|====|====|====|====|====|====|====|====|====|=";
inline constexpr std::string_view kMufPattern = "    ##.#";
inline constexpr std::string_view kTableHeading = "  MUF(MHz)    UTC";
inline constexpr std::string_view kTableUnderline = "  ========    ===";
// Where the receiver's header items and a row's UTC label begin.
inline constexpr int kReceiverColumn = 43;
inline constexpr int kLabelColumn = 15;
inline constexpr int kAxisStep = 5;
inline constexpr int kAxisLast = 55;
// An axis number's sign blank stands one column left of its bar.
inline constexpr int axisNumberColumn(int megahertz) { return megahertz + kChartZeroColumn - 1; }

// The column of a MUF's marker: the MUF to the nearest whole number (halves
// away from zero) plus 20. A MUF of 60.5 MHz or more has no column of its
// own; it is drawn in the last column, where the exact value in the number
// field tells it apart from 60 MHz.
int markerColumn(float muf);

// A range or bearing as the report prints it: the largest whole number not
// greater than value + 0.5, added in float.
inline float printedWhole(float value) { return std::floor(value + 0.5f); }

// "." for a row below the flag frequency when flagging is on, "*" otherwise;
// the unrounded MUF is compared, so a MUF shown as 14.0 may still be below 14.
char rowMarker(const CaseRecord& record, float muf);

}  // namespace tarvelo
