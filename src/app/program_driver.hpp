#pragma once
// The spine of the program: start-up, the main menu, one case after another,
// and the end.

#include "console/console.hpp"
#include "console/line_input.hpp"

namespace tarvelo {

class ProgramDriver {
public:
    ProgramDriver(Console& console, LineInput& input) : console_(console), input_(input) {}

    // Start-up and the main loop; returns after Exit Program has cleared the screen.
    void runProgram();

    // Shows the menu until a valid choice, a whole number from 1 to 18, is typed.
    int showMainMenu();

private:
    void initializeDefaults();
    void showBadChoice();
    void awaitNextCase();

    Console& console_;
    LineInput& input_;
};

// Runs the whole program, with the fatal-error report for any failure, and
// returns the exit status. The terminal is left for the caller to close.
int runTarvelo(Console& console, LineInput& input);

}  // namespace tarvelo
