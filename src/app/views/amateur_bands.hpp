// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amateur HF bands and the two rules that say whether a band carries a
// path in an hour: open at or below the MUF, good at or below the FOT.

#include <array>

namespace tarvelo {

struct AmateurBand {
    int metres;          // the band's name in metres
    float lowerEdgeMhz;  // the frequency the rules test: the band's lower edge
};

// Lowest frequency first.
inline constexpr std::array<AmateurBand, 11> kAmateurBands = {{
    {160, 1.8f},
    {80, 3.5f},
    {60, 5.3f},
    {40, 7.0f},
    {30, 10.1f},
    {20, 14.0f},
    {17, 18.068f},
    {15, 21.0f},
    {12, 24.89f},
    {10, 28.0f},
    {6, 50.0f},
}};

// The frequency of optimum traffic, 0.85 of the MUF: the usual rule of thumb
// for the frequency that works on most days of the month.
inline float optimumTrafficFrequency(float muf) { return 0.85f * muf; }

enum class BandState { closed, open, good };

// "good", "open" or "closed".
inline const char* bandStateName(BandState state) {
    switch (state) {
        case BandState::good:
            return "good";
        case BandState::open:
            return "open";
        case BandState::closed:
            break;
    }
    return "closed";
}

inline BandState bandState(const AmateurBand& band, float muf) {
    if (band.lowerEdgeMhz <= optimumTrafficFrequency(muf)) {
        return BandState::good;
    }
    return band.lowerEdgeMhz <= muf ? BandState::open : BandState::closed;
}

}  // namespace tarvelo
