// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_table.hpp"

#include <gtest/gtest.h>

// Only for the KEY_* numbers the table is written against.
#define NCURSES_NOMACROS
#include <curses.h>

#include "console/devices.hpp"

namespace tarvelo::platform {
namespace {

TEST(KeyTable, KeysGiveTheCodesOfThePcKeyboard) {
    const RuntimeKeyCodes none;
    struct Case {
        int cursesKey;
        int code;
    } cases[] = {
        {13, 13},          {KEY_ENTER, 13},   {10, 10},  // Ctrl+J stays itself: the console refuses it
        {KEY_BACKSPACE, 8}, {127, 8},         {8, 8},    {KEY_DC, 127},
        {KEY_LEFT, 29},    {KEY_RIGHT, 28},   {KEY_UP, 30},     {KEY_DOWN, 31},
        {KEY_HOME, 11},    {KEY_END, 14},     {KEY_IC, 18},     {9, 9},
        {27, 27},          {3, 3},            {0, 0},           {'a', 'a'},
        {' ', ' '},        {126, 126},        {200, 200},       {255, 255},
        {KEY_F(1), kKeyRefused}, {KEY_F(12), kKeyRefused}, {KEY_NPAGE, key::pageDown},
        {KEY_PPAGE, key::pageUp}, {KEY_BTAB, kKeyRefused}, {KEY_MAX + 1, kKeyRefused},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeKey(c.cursesKey, none), c.code) << "curses key " << c.cursesKey;
}

TEST(KeyTable, ControlKeysAreTheCodesFoundAtRunTime) {
    const RuntimeKeyCodes runtime{600, 601, 602, 603};
    EXPECT_EQ(decodeKey(600, runtime), 5);   // Ctrl+End
    EXPECT_EQ(decodeKey(601, runtime), 12);  // Ctrl+Home
    EXPECT_EQ(decodeKey(602, runtime), 2);   // Ctrl+Left
    EXPECT_EQ(decodeKey(603, runtime), 6);   // Ctrl+Right
    EXPECT_EQ(decodeKey(600, RuntimeKeyCodes{}), kKeyRefused);
    // A terminal without the keys has code 0 for them; byte 0 stays byte 0.
    EXPECT_EQ(decodeKey(0, RuntimeKeyCodes{}), 0);
}

}  // namespace
}  // namespace tarvelo::platform
