// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/amateur_bands.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

// The edges of both rules, on the 20 m band: open from a MUF of exactly
// 14 MHz, good once 0.85 x MUF (in float) reaches 14 MHz.
TEST(AmateurBands, OpenAtTheMufAndGoodAtTheFot) {
    const AmateurBand twenty{20, 14.0f};
    struct Case {
        float muf;
        BandState state;
    };
    const Case cases[] = {
        {13.999f, BandState::closed}, {14.0f, BandState::open},  {16.47f, BandState::open},
        {16.48f, BandState::good},    {100.0f, BandState::good}, {0.0f, BandState::closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.muf));
        EXPECT_EQ(bandState(twenty, c.muf), c.state);
    }
}

}  // namespace
}  // namespace tarvelo
