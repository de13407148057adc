// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the screen shows the configuration's texts: the document check holds
// each text to its room, and the starter file's comments give the room.

#include <cstddef>
#include <string_view>

#include "console/console.hpp"
#include "report/chart_layout.hpp"

namespace tarvelo::screen_fit {

// A text may end in column 79: a character in column 80 moves the cursor to
// the next row at once, and the line end after it leaves an empty row,
// which would push the menu's first line off the top. Only the report
// header's receiver label may put its trailing blank in column 80, as the
// built-in "To South America (Asuncion, Paraguay) " does there.
inline constexpr std::size_t kLineWidth = 80;
inline constexpr std::size_t kLastTextColumn = kLineWidth - 1;
// The menu text starts in the print zone after the entry number.
inline constexpr std::size_t kMenuTextColumn = kZoneWidth + 1;
// "From <name>" leaves a blank before the receiver's half of the header, so
// that the two labels never run together.
inline constexpr std::size_t kLastTransmitterColumn = kReceiverColumn - 2;

inline constexpr std::string_view kReceiverLabelStart = "To ";

}  // namespace tarvelo::screen_fit
