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

// colourCount is the terminal's COLORS (0 when it has no colours).
CellStyle styleForAttribute(std::uint8_t attribute, int colourCount);

}  // namespace tarvelo::platform
