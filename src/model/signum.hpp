// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sgn as the model uses it: -1, 0 or 1 as a float, so that it can enter the
// single-precision products of the formulas directly.

namespace tarvelo {

inline float signum(float x) {
    if (x > 0.0f) {
        return 1.0f;
    }
    if (x < 0.0f) {
        return -1.0f;
    }
    return 0.0f;
}

}  // namespace tarvelo
