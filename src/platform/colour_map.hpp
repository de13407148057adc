// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the PC attribute byte to what a curses terminal can show. Pure, so
// the mapping can be checked without a terminal.

#include <cstdint>

namespace tarvelo::platform {

struct CellStyle {
    short foreground = -1;  // curses colour number, -1 without colours
    short background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;  // stands in for a light background on a monochrome terminal
    bool operator==(const CellStyle&) const = default;
};

// colourCount is the terminal's COLORS (0 when it has no colours, or when
// they are not wanted).
CellStyle styleForAttribute(std::uint8_t attribute, int colourCount);

// False when the user asked for the terminal's own colours by setting
// NO_COLOR (noColour is its value, null when unset) to anything but the empty
// string. The screen is then shown as on a terminal without colours: bright
// text in bold, a light background in reverse video.
bool coloursWanted(const char* noColour);

}  // namespace tarvelo::platform
