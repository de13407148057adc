// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tones.hpp"

#include <gtest/gtest.h>

namespace tarvelo::platform {
namespace {

using std::chrono::milliseconds;

TEST(ConsoleTones, ArgumentCarriesLengthAndTimerPeriod) {
    EXPECT_EQ(consoleToneArgument(800, milliseconds(219)), (219UL << 16) | 1491UL);
    EXPECT_EQ(consoleToneArgument(1000, milliseconds(54)), (54UL << 16) | 1193UL);
    EXPECT_EQ(consoleToneArgument(0, milliseconds(54)), 0UL);
}

struct BellFixture {
    int rings = 0;
    Clock::time_point now{};
    BellTones tones{[this] { ++rings; }, [this] { return now; }};
    void at(int ms) { now = Clock::time_point{} + milliseconds(ms); }
};

TEST(BellTones, OneBellForEachRunOfTones) {
    BellFixture f;
    // Three beeps, each started as the one before ends: one bell.
    f.at(1000);
    f.tones.startTone(800, milliseconds(219));
    f.at(1220);
    f.tones.startTone(800, milliseconds(219));
    f.at(1441);
    f.tones.startTone(800, milliseconds(219));
    EXPECT_EQ(f.rings, 1);
    // Silence after the run: the next tone is a new bell.
    f.at(2500);
    f.tones.startTone(1000, milliseconds(54));
    EXPECT_EQ(f.rings, 2);
    // A stop ends the run even when the next tone follows at once.
    f.tones.stopTone();
    f.at(2554);
    f.tones.startTone(500, milliseconds(54));
    EXPECT_EQ(f.rings, 3);
}

}  // namespace
}  // namespace tarvelo::platform
