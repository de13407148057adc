// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "console/console.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// Clears the screen and draws the two reverse-video title lines that head
// every screen; leaves the cursor at row 3, column 1, in the normal colours.
void showTitleBanner(Console& console);

// The start-up line that names the home station.
std::string initializationLine(const HomeStation& home);

}  // namespace tarvelo
