// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spine of the program: start-up, the main menu, one case after another,
// and the end.

#include <string>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

class ProgramDriver {
public:
    ProgramDriver(Console& console, LineInput& input, const Stations& stations)
        : console_(console), input_(input), stations_(stations) {}

    // Start-up and the main loop; returns after Exit Program has cleared the screen.
    void runProgram();

    // Shows the menu until a valid choice is typed: a whole number from 1 to
    // 18 whose entry is in the menu.
    int showMainMenu();

private:
    void initializeDefaults();
    void showBadChoice();
    void awaitNextCase();

    Console& console_;
    LineInput& input_;
    const Stations& stations_;
};

// Runs the whole program from the given home station and destinations, with
// the fatal-error report for any failure, and returns the exit status. The
// terminal is left for the caller to close.
int runTarvelo(Console& console, LineInput& input, const Stations& stations);

}  // namespace tarvelo
