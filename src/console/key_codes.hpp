// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's key codes. 0 to 255 are the codes of the PC keyboard: the
// characters, and the control codes that its editing keys give (so Ctrl+N
// acts as End). The values outside that range are the terminal's answers
// that are not keys.

namespace tarvelo {

namespace key {
inline constexpr int left = 29, right = 28, up = 30, down = 31, ctrlLeft = 2, ctrlRight = 6;
inline constexpr int home = 11, ctrlHome = 12, end = 14 /* Ctrl+N */, ctrlEnd = 5 /* Ctrl+E */;
inline constexpr int backspace = 8, del = 127, insert = 18 /* Ctrl+R */, escape = 27, tab = 9;
inline constexpr int enter = 13, ctrlEnter = 10, breakKey = 3 /* Ctrl+C */;
// The PC keyboard gives these no code of its own; like the terminal's other
// answers they lie outside 0 to 255, and so the line editor refuses them.
inline constexpr int pageUp = 257, pageDown = 258;
}  // namespace key

inline constexpr int kKeyRefused = 256;     // a key without a character and without a code
inline constexpr int kKeyEndOfInput = -1;   // no more keys will ever come
inline constexpr int kKeyInterrupted = -2;  // the read was cut short (a signal); look at the break request

}  // namespace tarvelo
