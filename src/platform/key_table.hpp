// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From what curses reports for a key (a byte, or a KEY_* code in keypad
// mode) to the program's key codes. A pure function, so the table can be
// checked without a terminal.

namespace tarvelo::platform {

// Curses codes of the control-key combinations, which terminfo names only as
// extended capabilities and which are therefore known only at run time.
// A value of 0 means the terminal has no such key.
struct RuntimeKeyCodes {
    int ctrlEnd = 0;
    int ctrlHome = 0;
    int ctrlLeft = 0;
    int ctrlRight = 0;
};

// Returns a key code 0-255, key::pageUp or key::pageDown, or kKeyRefused.
int decodeKey(int cursesKey, const RuntimeKeyCodes& runtime);

}  // namespace tarvelo::platform
