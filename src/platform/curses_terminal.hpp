// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full-screen terminal: the 25 x 80 screen mirrored at the bottom left
// of a real terminal through curses (rows 1 to 24 on a terminal of 24 rows,
// as row 25 never holds text), with colours, the cursor shown only
// while a key is awaited, and the PC editing keys decoded from keypad mode.
// The rows of a taller terminal above the screen show the rows that most
// recently scrolled off its top, so a whole report stays in view.

#include <memory>

#include "console/devices.hpp"

namespace tarvelo::platform {

class CursesTerminal : public Terminal {
public:
    // Null when standard input and output cannot be driven full-screen
    // (no terminal type, one without an entry or a known relative, no cursor
    // addressing).
    static std::unique_ptr<CursesTerminal> open();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void rowScrollingOff(const ScreenRow& row) override;
    void screenClearing(const Screen& screen) override;
    void present(const Screen& screen) override;
    int readKey(const Screen& screen, CursorShape cursor) override;
    void close(const Screen& screen) override;

    // The terminal's bell, for tones that have no speaker to play on.
    void ringBell();

    struct State;

private:
    explicit CursesTerminal(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace tarvelo::platform
