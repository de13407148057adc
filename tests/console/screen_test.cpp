// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

void writeLines(Screen& screen, int from, int to) {
    for (int i = from; i <= to; ++i) {
        screen.writeText("line " + std::to_string(i));
        screen.endLine();
    }
}

// The view over the rows that scrolled off: back as far as the rows kept,
// forward to the screen itself, and the screen again once it moves on or
// is cleared.
TEST(ScreenView, ShowsTheRowsThatScrolledOffUntilTheScreenMovesOn) {
    Screen screen;
    writeLines(screen, 1, 30);  // lines 1 to 7 scroll off; row 24 is the blank after line 30
    EXPECT_EQ(screen.viewOffset(), 0);
    EXPECT_EQ(&screen.viewRow(1), &screen.row(1));
    EXPECT_FALSE(screen.moveView(-1));

    EXPECT_TRUE(screen.moveView(100));
    EXPECT_EQ(screen.viewOffset(), 7);
    EXPECT_EQ(rowText(screen.viewRow(1)), "line 1");
    EXPECT_EQ(rowText(screen.viewRow(24)), "line 24");
    EXPECT_EQ(screen.rowAboveView(1), nullptr);
    EXPECT_FALSE(screen.moveView(1));
    EXPECT_EQ(screen.rowText(1), "line 8") << "only the view moved";

    EXPECT_TRUE(screen.moveView(-2));
    EXPECT_EQ(rowText(screen.viewRow(1)), "line 3");
    ASSERT_NE(screen.rowAboveView(2), nullptr);
    EXPECT_EQ(rowText(*screen.rowAboveView(2)), "line 1");

    writeLines(screen, 31, 31);
    EXPECT_EQ(screen.viewOffset(), 0) << "a scroll shows the screen again";
    EXPECT_EQ(rowText(*screen.rowAboveView(1)), "line 8");
    screen.clear();
    EXPECT_FALSE(screen.moveView(1)) << "a clearing drops the rows above";
    EXPECT_EQ(screen.rowAboveView(1), nullptr);
}

// The newest thousand, in order across the ring's turn, and after a
// clearing the rows since then alone.
TEST(ScreenView, KeepsAThousandRowsAbove) {
    Screen screen;
    writeLines(screen, 1, 1100);
    ASSERT_NE(screen.rowAboveView(1000), nullptr);
    EXPECT_EQ(screen.rowAboveView(1001), nullptr);
    EXPECT_EQ(rowText(*screen.rowAboveView(1000)), "line 78");
    EXPECT_EQ(rowText(*screen.rowAboveView(1)), "line 1077");
    screen.clear();
    writeLines(screen, 1, 30);
    EXPECT_TRUE(screen.moveView(100));
    EXPECT_EQ(screen.viewOffset(), 7);
    EXPECT_EQ(rowText(screen.viewRow(1)), "line 1");
    EXPECT_EQ(rowText(screen.viewRow(8)), "line 8");
}

}  // namespace
}  // namespace tarvelo
