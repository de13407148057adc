// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editing rules of one typed line, with no I/O: a key changes the line,
// the cursor and the insert mode, and says what the typist should notice.

#include <cstddef>
#include <string>

#include "console/key_codes.hpp"

namespace tarvelo {

inline constexpr std::size_t kMaxLineLength = 255;

struct EditState {
    std::string line;         // the typed characters, at most kMaxLineLength
    std::size_t cursor = 0;   // index in line, 0 to line.size()
    bool insertMode = false;  // typed characters push the rest right
};

enum class EditOutcome {
    changed,   // the line or the cursor may have changed
    refused,   // nothing changed; sound the refusal tones
    finished,  // Return: the line is complete
    breakKey,  // Ctrl+C
};

// screenColumn: the screen column of the cursor, which the Tab key needs.
EditOutcome applyKey(EditState& state, int key, int screenColumn);

}  // namespace tarvelo
