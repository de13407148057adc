// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/flux.hpp"

namespace tarvelo {
namespace {

TEST(FluxToSunspotNumber, KnownFluxesGiveSunspotNumbersInHundredths) {
    struct Case {
        float flux;
        float sunspotNumber;
    };
    // 65 gives 0.000098 before rounding, 245 gives 200.0002: the rounding
    // to hundredths is what makes the ends of the accepted range come out
    // as 0 and 200.
    const Case cases[] = {
        {65.0f, 0.0f}, {245.0f, 200.0f}, {246.0f, 200.95f}, {150.0f, 104.96f}, {64.9f, -0.14f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flux);
        EXPECT_EQ(fluxToSunspotNumber(c.flux), c.sunspotNumber);
    }
}

TEST(FluxToSunspotNumber, TheLargestConvertibleFluxStaysWithinTheNumberRange) {
    const float flux = kLargestConvertibleFlux;
    const float cube = flux * flux * flux;
    EXPECT_LE(cube, kLargestNumber);
    const float sunspotNumber = fluxToSunspotNumber(flux);
    EXPECT_TRUE(std::isfinite(sunspotNumber));
    EXPECT_GT(sunspotNumber, 7e32f);
    EXPECT_LE(sunspotNumber * 100.0f, kLargestNumber) << "the rounding step stays in range too";

    const float next = std::nextafter(flux, INFINITY);
    EXPECT_GT(next * next * next, kLargestNumber) << "the limit is the largest flux that converts, not a lower one";
}

}  // namespace
}  // namespace tarvelo
