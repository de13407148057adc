// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/headless_console.hpp"

namespace tarvelo {

HeadlessConsole::HeadlessConsole(PrinterPort& printer, TimeSource& printerTime)
    : console_(ConsoleDevices{recorder_, printer, tones_, printerTime, interrupts_, true}) {}

std::vector<ScreenRow> HeadlessConsole::rows() const {
    std::vector<ScreenRow> rows = recorder_.rows;
    const Screen& screen = console_.screen();
    for (int row = 1; row <= screen.lastNonBlankRow(); ++row) rows.push_back(screen.row(row));
    return rows;
}

}  // namespace tarvelo
