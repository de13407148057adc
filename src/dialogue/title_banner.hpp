#pragma once

#include "console/console.hpp"

namespace tarvelo {

// Clears the screen and draws the two reverse-video title lines that head
// every screen; leaves the cursor at row 3, column 1, in the normal colours.
void showTitleBanner(Console& console);

}  // namespace tarvelo
