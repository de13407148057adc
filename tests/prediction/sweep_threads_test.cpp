// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/sweep.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tarvelo {
namespace {

// Three destinations over forty days, so that the blocks of rows split a
// destination's days between threads.
SweepWork work(ProgressCount* progress) {
    SweepWork result{{45.08f, 93.42f}, {{-38.0f, -145.0f}, {36.0f, -140.0f}, {51.5f, 0.1f}}, {}, {}};
    for (int day = 0; day < 40; ++day) {
        result.dates.push_back({1 + day / 31, 1 + day % 31});
        result.solar.push_back({50.0f + static_cast<float>(day), std::nullopt});
    }
    result.progress = progress;
    return result;
}

TEST(SweepThreads, EveryThreadCountGivesTheSameRowsBitForBit) {
    const std::vector<PathDay> alone = runSweep(work(nullptr), 1);
    ASSERT_EQ(alone.size(), 120u);
    for (const int threads : {2, 7, 500}) {
        ProgressCount progress;
        const std::vector<PathDay> shared = runSweep(work(&progress), threads);
        ASSERT_EQ(shared.size(), alone.size()) << threads;
        for (std::size_t row = 0; row < alone.size(); ++row) {
            EXPECT_EQ(std::memcmp(shared[row].mufs.data(), alone[row].mufs.data(), sizeof(DayTable)), 0)
                << threads << " threads, row " << row;
            EXPECT_EQ(shared[row].to.latitude, alone[row].to.latitude);
            EXPECT_EQ(shared[row].date.day, alone[row].date.day);
            EXPECT_EQ(shared[row].rangeBearing.rangeMiles, alone[row].rangeBearing.rangeMiles);
        }
        EXPECT_EQ(progress.total(), alone.size());
        EXPECT_EQ(progress.done(), alone.size());
    }
}

}  // namespace
}  // namespace tarvelo
