// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal used when standard input and output are a terminal that
// cannot be driven full-screen (TERM unset or "dumb", a type without an
// entry, no cursor addressing), as in an editor's shell buffer or on a
// serial console. The screen's text is written as the program prints it,
// and each prompt appears before its answer is read. The terminal's own
// line editing and echo give the answer, which arrives as the keys of
// plain mode: the line's characters, then Return. A clearing writes a
// form-feed line.

#include <ostream>

#include "platform/plain_terminal.hpp"

namespace tarvelo::platform {

class LineTerminal : public PlainTerminal {
public:
    LineTerminal(int inputFd, std::ostream& output) : PlainTerminal(inputFd, output), out_(output) {}

    void rowScrollingOff(const ScreenRow& row) override;
    void screenClearing(const Screen& screen) override;
    void present(const Screen& screen) override;
    int readKey(const Screen& screen, CursorShape cursor) override;
    void close(const Screen& screen) override;

    // The terminal's bell, for tones that have no speaker to play on.
    void ringBell();

protected:
    void continued() override;

private:
    // Writes what is not yet written up to the cell before (row, column).
    void writeUpTo(const Screen& screen, int row, int column);
    // Writes rows up to and including lastRow, each with its line end.
    void writeRowsThrough(const Screen& screen, int lastRow);
    // Writes what the screen holds and is not yet written, ending the line.
    void writeRest(const Screen& screen);
    // Writes the unwritten rest of the row after the written ones, and its line end.
    void finishRow(const ScreenRow& row);
    // What the terminal already shows by its echo, up to the cell before (row, column).
    void markShown(int row, int column);
    // While the program was stopped the shell had the terminal, and its
    // lines now stand below the part of a row already written: after a
    // continue that row is written again from its start.
    void restartRowIfContinued();

    std::ostream& out_;
    // Rows 1 to writtenRows_ of the screen are on the terminal, and so are
    // the first writtenColumns_ cells of the row after them.
    int writtenRows_ = 0;
    int writtenColumns_ = 0;
    // A typed character was handed over: the terminal has echoed it, and the
    // cursor's next position tells how far that echo reached.
    bool echoPending_ = false;
    // The screen of the last call, so that a bell can follow the text
    // printed before it.
    const Screen* lastScreen_ = nullptr;
    bool closed_ = false;
};

}  // namespace tarvelo::platform
