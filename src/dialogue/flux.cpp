// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue/flux.hpp"

#include <cmath>

namespace tarvelo {

float fluxToSunspotNumber(float flux) {
    // Each step is its own single-precision operation, in this order, so the
    // result matches to the last bit.
    float a = flux * flux;
    a = a * 0.003384356f;
    a = -103.7767f - a;
    a = a + flux * 1.797429f;
    float b = flux * flux * flux;
    b = b * 4.525515e-06f;
    const float s = a + b;
    return std::floor(s * 100.0f + 0.5f) / 100.0f;
}

}  // namespace tarvelo
