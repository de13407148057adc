// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program ends by unwinding to main with its exit status, so that every
// way out passes through the one place that restores the terminal.

namespace tarvelo {

inline constexpr int kExitNormal = 0;
// A fatal fault, or an answer that could not be written or finished.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBreak = 130;  // as a shell reports an interrupted program

struct ProgramEnd {
    int status;
};

}  // namespace tarvelo
