// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which terminfo entry drives the full-screen display for a TERM value.

#include <string>
#include <vector>

namespace tarvelo::platform {

// The entries to try, best first: the type itself, then, for a family whose
// newer members often have no entry on the machine (a terminal emulator's
// own type carried to another host over ssh, for instance), a relative that
// nearly every machine has. Empty when TERM is unset, empty or "dumb": such
// a terminal is driven line by line.
std::vector<std::string> terminalTypesToTry(const char* term);

// The first of those with a terminfo entry on this machine; empty if none.
std::string installedTerminalType(const char* term);

}  // namespace tarvelo::platform
