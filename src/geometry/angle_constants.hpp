// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's angle constants, all single precision. pi is the program's own
// seven-digit value, and the others are derived from it in float arithmetic so
// that every angle matches the reference arithmetic bit for bit.

namespace tarvelo {

inline constexpr float kPi = 3.141593f;
inline constexpr float kDegreeFactor = kPi / 180.0f;  // degrees to radians
inline constexpr float kTwoPi = kPi * 2.0f;
inline constexpr float kHalfPi = kPi * 0.5f;

inline constexpr float degreesToRadians(float degrees) { return degrees * kDegreeFactor; }
inline constexpr float radiansToDegrees(float radians) { return (radians * 180.0f) / kPi; }

}  // namespace tarvelo
