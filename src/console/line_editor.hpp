#pragma once
// The editing rules of one typed line, with no I/O: a key changes the line,
// the cursor and the insert mode, and says what the typist should notice.

#include <cstddef>
#include <string>

namespace tarvelo {

inline constexpr std::size_t kMaxLineLength = 255;

namespace key {
inline constexpr int ctrlLeft = 2;
inline constexpr int breakKey = 3;  // Ctrl+C
inline constexpr int ctrlEnd = 5;   // Ctrl+E
inline constexpr int ctrlRight = 6;
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int ctrlEnter = 10;
inline constexpr int home = 11;
inline constexpr int ctrlHome = 12;
inline constexpr int enter = 13;
inline constexpr int end = 14;  // Ctrl+N
inline constexpr int insert = 18;  // Ctrl+R
inline constexpr int escape = 27;
inline constexpr int right = 28;
inline constexpr int left = 29;
inline constexpr int up = 30;
inline constexpr int down = 31;
inline constexpr int del = 127;
}  // namespace key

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
