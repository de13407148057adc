// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The range of the program's numbers. Its single precision stops just below
// 2^127, although an IEEE float could hold more: a value beyond this is an
// overflow wherever it arises, typed or computed.

namespace tarvelo {

inline constexpr float kLargestNumber = 0x1.fffffep+126f;  // about 1.7014117E+38

}  // namespace tarvelo
