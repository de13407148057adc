// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue/title_banner.hpp"

#include <string>

#include "dialogue/startup_values.hpp"

namespace tarvelo {

std::string initializationLine(const HomeStation& home) { return "Initialization for " + home.title; }

void showTitleBanner(Console& console) {
    static const std::string ruleLine(79, '=');
    console.clearScreen();
    console.setColour(0, 7);
    console.printItem(OutputChannel::screen, ruleLine, ItemSeparator::endOfLine);
    // The tab paints the skipped cells in reverse video, so the band starts at column 1.
    console.tabTo(OutputChannel::screen, 27);
    console.printItem(OutputChannel::screen, kTitle, ItemSeparator::noSeparator);
    console.printItem(OutputChannel::screen, std::string(27, ' '), ItemSeparator::endOfLine);
    console.setColour(7, 0);
}

}  // namespace tarvelo
