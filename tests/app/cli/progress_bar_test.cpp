// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/progress_bar.hpp"

#include <gtest/gtest.h>

namespace tarvelo {
namespace {

TEST(ProgressBarTest, IsAllowedOnlyOnATerminalThatCanRedrawAndWithoutQuiet) {
    struct Case {
        bool isTerminal;
        const char* type;
        bool quiet;
        bool allowed;
    };
    for (const Case& c : {Case{true, "xterm-256color", false, true}, Case{false, "xterm", false, false},
                          Case{true, "xterm", true, false}, Case{true, "dumb", false, false},
                          Case{true, "", false, false}}) {
        EXPECT_EQ(progressAllowed({c.isTerminal, c.type, {}}, c.quiet), c.allowed) << c.type << " " << c.quiet;
    }
}

TEST(ProgressBarTest, IsShownOnlyForARunThatTakesOverASecondByItsPace) {
    struct Case {
        ProgressSnapshot snapshot;
        bool shown;
    };
    for (const Case& c : {
             Case{{10, 100, 0.2}, false},   // too soon to judge, though slow
             Case{{50, 100, 0.4}, false},   // 0.8 s in all
             Case{{20, 100, 0.3}, true},    // 1.5 s in all
             Case{{0, 100, 0.5}, false},    // nothing done yet, not yet a second
             Case{{0, 100, 1.2}, true},     // nothing done after a second
             Case{{0, 0, 5.0}, false},      // the work has not said what it expects
         }) {
        EXPECT_EQ(expectedToBeLong(c.snapshot), c.shown)
            << c.snapshot.done << "/" << c.snapshot.total << " at " << c.snapshot.elapsedSeconds;
    }
}

TEST(ProgressBarTest, LineSaysDoneOfTotalRateAndTimeLeft) {
    EXPECT_EQ(progressLine({655'200, 1'555'200, 2.0}, "cells", 100),
              "  42% [############                  ] 655k/1.55M cells  327k/s  0:03 left");
    EXPECT_EQ(progressLine({12, 365, 4.0}, "days", 80),
              "   3% [                              ] 12/365 days  3.0/s  1:58 left");
    EXPECT_EQ(progressLine({2'990, 3'000, 3'700.0}, "days", 80),
              "  99% [############################# ] 2990/3000 days  0.8/s  0:13 left");
}

TEST(ProgressBarTest, LineNeverFillsTheTerminalsLastColumnAndDropsTheBarFirst) {
    const ProgressSnapshot snapshot{655'200, 1'555'200, 2.0};
    for (const int columns : {100, 60, 40, 30, 20, 5, 1, 0}) {
        const std::string line = progressLine(snapshot, "cells", columns);
        EXPECT_LT(static_cast<int>(line.size()), std::max(columns, 2)) << columns;
    }
    EXPECT_EQ(progressLine(snapshot, "cells", 40), "  42% 655k/1.55M cells  0:03 left");
}

TEST(ProgressBarTest, ErasureCoversTheLineAndReturnsToItsStart) {
    EXPECT_EQ(progressErasure(4), "\r    \r");
}

}  // namespace
}  // namespace tarvelo
