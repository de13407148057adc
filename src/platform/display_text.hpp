// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How screen cells become bytes a terminal or a log can take: control codes
// must never reach a terminal raw, where they would move its cursor or
// change its state.

#include <cstdint>
#include <ostream>
#include <string>

#include "console/screen.hpp"

namespace tarvelo::platform {

// A printable ASCII stand-in for any cell code, close to the glyph the PC
// character set shows for it (a heart becomes '*', a box corner '+').
char visibleCharacter(std::uint8_t code);

// One row as a plain line: trailing blanks removed, the control codes (below
// 32, 127, and the C1 controls 128 to 159 with the 0xC2 that leads one in
// UTF-8) written as '?', codes 160 to 255 raw. No line end.
std::string plainRowText(const ScreenRow& row);

// plainRowText and a line feed, written without a string in between: the
// plain transcript writes every row that leaves the screen.
void writePlainLine(std::ostream& out, const ScreenRow& row);

// Rows 1 to the last non-blank row, each followed by a line feed.
void writeScreenLines(std::ostream& out, const Screen& screen);

}  // namespace tarvelo::platform
