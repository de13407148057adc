// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interactive/program_driver.hpp"

#include <cmath>
#include <new>

#include "console/program_end.hpp"
#include "dialogue/case_dialogue.hpp"
#include "dialogue/presets.hpp"
#include "dialogue/title_banner.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {

namespace {

constexpr OutputChannel kScreen = OutputChannel::screen;

// The entries after the paths from the home station.
std::string_view entryText(int choice) {
    return choice == kPointToPointChoice ? "Between Specified Points" : "Exit Program";
}

// Entries 16 to 18 keep their numbers with fewer than fifteen destinations,
// so the menu can have a gap.
bool isMenuEntry(const Stations& stations, int choice) {
    return choice >= kSpecifiedPointChoice || stations.destination(choice) != nullptr;
}

bool isValidChoice(const Stations& stations, float answer) {
    return answer >= 1.0f && answer <= static_cast<float>(kExitChoice) && answer == std::floor(answer) &&
           isMenuEntry(stations, static_cast<int>(answer));
}

}  // namespace

void ProgramDriver::initializeDefaults() {
    console_.printLine(kScreen);
    console_.printLine(kScreen, initializationLine(stations_.home));
    for (int i = 0; i < 4; ++i) console_.printLine(kScreen);
    console_.shortPause();
    console_.clearScreen();
}

void ProgramDriver::showBadChoice() {
    console_.clearScreen();
    console_.moveCursor(12, 30);
    console_.printLine(kScreen, "Bad Choice Number");
    console_.shortPause();
    console_.clearScreen();
}

int ProgramDriver::showMainMenu() {
    const std::string fromLabel = transmitterLabel(stations_.home.name);
    for (;;) {
        showTitleBanner(console_);
        console_.printLine(kScreen, "Path Options");
        console_.printLine(kScreen);
        for (int choice = 1; choice <= kExitChoice; ++choice) {
            if (!isMenuEntry(stations_, choice)) continue;
            console_.printItem(kScreen, static_cast<float>(choice), ItemSeparator::nextZone);
            if (choice <= kSpecifiedPointChoice) {
                console_.printItem(kScreen, fromLabel, ItemSeparator::noSeparator);
                console_.printLine(kScreen, menuEntryText(menuText(stations_, choice)));
            } else {
                console_.printLine(kScreen, entryText(choice));
            }
        }
        console_.printLine(kScreen);
        // A fraction within 1 to 18, or the number of an entry without a
        // destination, matches no entry: it is a bad choice like 0 or 19.
        const float answer = input_.inputNumber("Your Choice: ");
        if (isValidChoice(stations_, answer)) return static_cast<int>(answer);
        showBadChoice();
    }
}

void ProgramDriver::awaitNextCase() {
    for (int i = 0; i < 3; ++i) console_.beep();
    console_.endLine(OutputChannel::screen);
    // The report's header has scrolled off an 80 x 24 screen: the keys that
    // move a pager's view bring it back.
    input_.inputNumber("Press Return to Perform Next Case: ", ViewKeys::scrollBack);
    console_.clearScreen();
}

void ProgramDriver::runProgram() {
    console_.clearScreen();
    showTitleBanner(console_);
    initializeDefaults();
    for (;;) {
        const int choice = showMainMenu();
        if (choice == kExitChoice) {
            console_.clearScreen();
            return;
        }
        showTitleBanner(console_);
        const CaseRecord record = runCaseDialogue(console_, input_, stations_, choice);
        showReport(console_, record);
        awaitNextCase();
        // The typed transmitter of a point-to-point case gives way to the home station again.
        if (choice == kPointToPointChoice) initializeDefaults();
    }
}

int runTarvelo(Console& console, LineInput& input, const Stations& stations) {
    ProgramDriver driver(console, input, stations);
    try {
        try {
            driver.runProgram();
        } catch (const FatalFault& fault) {
            console.fatalError(fault);
        } catch (const std::bad_alloc&) {
            console.fatalError(FatalFault(ErrorCode::outOfStringSpace, {fault_unit::dialogue, 1}));
        }
        console.endProgram(kExitNormal);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace tarvelo
