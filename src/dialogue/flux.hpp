// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversion from the smoothed 10.7 cm solar flux to a sunspot number.

#include "base/number_range.hpp"

namespace tarvelo {

// The smallest flux the dialogue takes, and the flux above which it warns
// that the conversion's results may be inaccurate.
inline constexpr float kSmallestFlux = 65.0f;
inline constexpr float kLargestAccurateFlux = 245.0f;

// The largest flux whose conversion stays within kLargestNumber at every
// step: its cube is the largest intermediate value, and the next flux up has
// a cube beyond the range. Every flux from 65 up to this converts to a
// finite sunspot number.
inline constexpr float kLargestConvertibleFlux = 0x1.428a2ep+42f;  // about 5.541191E+12

// 1.797429 F - 0.003384356 F^2 + 0.000004525515 F^3 - 103.7767, in single
// precision step by step, rounded to hundredths with halves upwards.
// The flux must not exceed kLargestConvertibleFlux.
float fluxToSunspotNumber(float flux);

}  // namespace tarvelo
