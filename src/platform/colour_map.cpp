// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colour_map.hpp"

namespace tarvelo::platform {
namespace {

// The PC numbers colours blue=1, green=2, red=4; curses (ANSI) numbers them
// red=1, green=2, blue=4. Swapping bits 0 and 2 turns one into the other.
short ansiColour(int pcColour) {
    const int low = pcColour & 7;
    return static_cast<short>((low & 2) | ((low & 1) << 2) | ((low & 4) >> 2));
}

}  // namespace

CellStyle styleForAttribute(std::uint8_t attribute, int colourCount) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const bool bright = (foreground & 8) != 0;
    CellStyle style;
    style.blink = (attribute & 0x80) != 0;
    if (colourCount >= 16) {
        style.foreground = static_cast<short>(ansiColour(foreground) + (bright ? 8 : 0));
        style.background = ansiColour(background);
    } else if (colourCount >= 8) {
        style.foreground = ansiColour(foreground);
        style.background = ansiColour(background);
        style.bold = bright;  // eight-colour terminals show bold as the bright shade
    } else {
        style.bold = bright;
        style.reverse = background != 0;
    }
    return style;
}

bool coloursWanted(const char* noColour) { return noColour == nullptr || noColour[0] == '\0'; }

}  // namespace tarvelo::platform
