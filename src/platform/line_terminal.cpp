// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_terminal.hpp"

#include <algorithm>
#include <string>

#include "platform/display_text.hpp"
#include "platform/signals.hpp"

namespace tarvelo::platform {

void LineTerminal::markShown(int row, int column) {
    const bool ahead = row - 1 > writtenRows_ || (row - 1 == writtenRows_ && column - 1 > writtenColumns_);
    if (!ahead) return;
    writtenRows_ = row - 1;
    writtenColumns_ = column - 1;
}

void LineTerminal::restartRowIfContinued() {
    if (takeContinued()) writtenColumns_ = 0;
}

void LineTerminal::finishRow(const ScreenRow& row) {
    restartRowIfContinued();
    const std::string text = plainRowText(row);
    if (text.size() > static_cast<std::size_t>(writtenColumns_)) out_ << text.substr(writtenColumns_);
    out_ << '\n';
    writtenColumns_ = 0;
}

void LineTerminal::writeRowsThrough(const Screen& screen, int lastRow) {
    for (; writtenRows_ < lastRow; ++writtenRows_) finishRow(screen.row(writtenRows_ + 1));
}

void LineTerminal::writeRest(const Screen& screen) {
    writeRowsThrough(screen, screen.lastNonBlankRow());
    if (writtenColumns_ == 0) return;
    out_ << '\n';
    ++writtenRows_;
    writtenColumns_ = 0;
}

void LineTerminal::writeUpTo(const Screen& screen, int row, int column) {
    restartRowIfContinued();
    writeRowsThrough(screen, row - 1);
    if (writtenRows_ != row - 1 || column - 1 <= writtenColumns_) return;
    // The blanks before the cursor count here: a prompt ends with one.
    std::string text = plainRowText(screen.row(row));
    text.resize(std::max<std::size_t>(text.size(), column - 1), ' ');
    out_ << text.substr(writtenColumns_, column - 1 - writtenColumns_);
    writtenColumns_ = column - 1;
}

void LineTerminal::rowScrollingOff(const ScreenRow& row) {
    if (writtenRows_ > 0) {
        --writtenRows_;
    } else {
        finishRow(row);
    }
}

void LineTerminal::screenClearing(const Screen& screen) {
    lastScreen_ = &screen;
    writeRest(screen);
    out_ << '\f' << '\n';
    writtenRows_ = 0;
    writtenColumns_ = 0;
}

void LineTerminal::present(const Screen& screen) {
    lastScreen_ = &screen;
    writeUpTo(screen, screen.cursorRow(), screen.cursorColumn());
    out_.flush();
}

int LineTerminal::readKey(const Screen& screen, CursorShape cursor) {
    lastScreen_ = &screen;
    if (echoPending_) markShown(screen.cursorRow(), screen.cursorColumn());
    writeUpTo(screen, screen.cursorRow(), screen.cursorColumn());
    const int key = PlainTerminal::readKey(screen, cursor);
    echoPending_ = key >= 0 && key != 13;
    // The echo of the line's end finished the row the line stands on.
    if (key == 13) markShown(screen.cursorRow() + 1, 1);
    return key;
}

void LineTerminal::continued() {
    // The row being answered is shown again on a line of its own, so that
    // the typist sees what is asked; the kernel dropped what was typed and
    // not yet sent.
    if (lastScreen_ == nullptr) return;
    writtenColumns_ = 0;
    writeUpTo(*lastScreen_, lastScreen_->cursorRow(), lastScreen_->cursorColumn());
    out_.flush();
}

void LineTerminal::close(const Screen& screen) {
    if (closed_) return;
    closed_ = true;
    writeRest(screen);
    out_.flush();
}

void LineTerminal::ringBell() {
    // The bell belongs after the text printed before it.
    if (lastScreen_ != nullptr) writeUpTo(*lastScreen_, lastScreen_->cursorRow(), lastScreen_->cursorColumn());
    out_ << '\a' << std::flush;
}

}  // namespace tarvelo::platform
