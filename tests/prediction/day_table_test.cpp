// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/day_table.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tarvelo {
namespace {

TEST(LongPathDayTable, RowsFollowTheHourLabels) {
    const PathMufInputs inputs = modelInputs({45.08f, 93.42f}, {51.5f, -0.1f}, 3.0f, 15.0f, 50.0f);
    const std::optional<DayTable> table = computeLongPathDayTable(inputs);
    ASSERT_TRUE(table.has_value());
    // The row labelled 0 shows hour 23, the row labelled n hour n - 1.
    EXPECT_EQ((*table)[0], computeLongPathMuf(inputs, 23.0f));
    EXPECT_EQ((*table)[1], computeLongPathMuf(inputs, 0.0f));
    EXPECT_EQ((*table)[23], computeLongPathMuf(inputs, 22.0f));
    EXPECT_NE(*table, computeDayTable(inputs));
}

TEST(LongPathDayTable, NoneForCoincidingOrAntipodalEnds) {
    EXPECT_FALSE(computeLongPathDayTable(modelInputs({10.0f, -20.0f}, {10.0f, -20.0f}, 6.0f, 21.0f, 100.0f)));
    EXPECT_FALSE(computeLongPathDayTable(modelInputs({10.0f, -20.0f}, {-10.0f, 160.0f}, 6.0f, 21.0f, 100.0f)));
}

}  // namespace
}  // namespace tarvelo
