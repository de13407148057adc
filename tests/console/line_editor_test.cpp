// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/devices.hpp"
#include "console/line_editor.hpp"

namespace tarvelo {
namespace {

struct EditCase {
    const char* name;
    std::string line;
    std::size_t cursor;
    bool insertMode;
    int key;
    std::string expectedLine;
    std::size_t expectedCursor;
    bool expectedInsert;
    EditOutcome outcome = EditOutcome::changed;
};

TEST(LineEditor, EachKeyOfTheTable) {
    const EditCase cases[] = {
        {"overwrite replaces", "abc", 1, false, 'X', "aXc", 2, false},
        {"overwrite at end appends", "abc", 3, false, 'X', "abcX", 4, false},
        {"insert pushes right", "abc", 1, true, 'X', "aXbc", 2, true},
        {"backspace", "abc", 2, false, key::backspace, "ac", 1, false},
        {"backspace at start", "abc", 0, false, key::backspace, "abc", 0, false},
        {"backspace keeps insert mode", "abc", 2, true, key::backspace, "ac", 1, true},
        {"del", "abc", 1, false, key::del, "ac", 1, false},
        {"del at end", "abc", 3, false, key::del, "abc", 3, false},
        {"left", "abc", 2, true, key::left, "abc", 1, false},
        {"left at start", "abc", 0, false, key::left, "abc", 0, false},
        {"right", "abc", 1, true, key::right, "abc", 2, false},
        {"right at end", "abc", 3, false, key::right, "abc", 3, false},
        {"end", "abc", 0, true, key::end, "abc", 3, false},
        {"ctrl+end erases to end", "abcdef", 2, true, key::ctrlEnd, "ab", 2, false},
        {"esc erases the line", "abcdef", 4, true, key::escape, "", 0, false},
        {"ins switches insert on", "abc", 1, false, key::insert, "abc", 1, true},
        {"ins switches insert off", "abc", 1, true, key::insert, "abc", 1, false},
        {"return ends typing anywhere", "abc", 1, true, key::enter, "abc", 1, false, EditOutcome::finished},
        {"ctrl+c breaks", "abc", 1, true, key::breakKey, "abc", 1, false, EditOutcome::breakKey},
        {"up refused", "abc", 1, true, key::up, "abc", 1, true, EditOutcome::refused},
        {"down refused", "abc", 1, false, key::down, "abc", 1, false, EditOutcome::refused},
        {"home refused", "abc", 1, false, key::home, "abc", 1, false, EditOutcome::refused},
        {"ctrl+home refused", "abc", 1, false, key::ctrlHome, "abc", 1, false, EditOutcome::refused},
        {"ctrl+left refused", "abc", 1, false, key::ctrlLeft, "abc", 1, false, EditOutcome::refused},
        {"ctrl+right refused", "abc", 1, false, key::ctrlRight, "abc", 1, false, EditOutcome::refused},
        {"ctrl+enter refused", "abc", 1, false, key::ctrlEnter, "abc", 1, false, EditOutcome::refused},
        {"function key refused", "abc", 1, false, kKeyRefused, "abc", 1, false, EditOutcome::refused},
        {"NUL is a character", "", 0, false, 0, std::string(1, '\0'), 1, false},
        {"high byte is a character", "", 0, false, 0xE9, "\xE9", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditState state{c.line, c.cursor, c.insertMode};
        EXPECT_EQ(applyKey(state, c.key, 1), c.outcome);
        EXPECT_EQ(state.line, c.expectedLine);
        EXPECT_EQ(state.cursor, c.expectedCursor);
        EXPECT_EQ(state.insertMode, c.expectedInsert);
    }
}

TEST(LineEditor, TabEntersBlanksToTheNextMultipleOfEight) {
    const std::pair<int, std::size_t> cases[] = {{14, 2}, {15, 1}, {16, 8}, {1, 7}, {8, 8}};
    for (const auto& [column, blanks] : cases) {
        SCOPED_TRACE(column);
        EditState state{"ab", 2, false};
        EXPECT_EQ(applyKey(state, key::tab, column), EditOutcome::changed);
        EXPECT_EQ(state.line, "ab" + std::string(blanks, ' '));
        EXPECT_EQ(state.cursor, 2 + blanks);
    }
}

TEST(LineEditor, NeverGrowsPast255Characters) {
    EditState full{std::string(255, 'a'), 255, false};
    EXPECT_EQ(applyKey(full, 'b', 1), EditOutcome::refused);
    full.cursor = 10;
    EXPECT_EQ(applyKey(full, 'b', 1), EditOutcome::changed) << "overwriting does not lengthen the line";
    full.insertMode = true;
    EXPECT_EQ(applyKey(full, 'c', 1), EditOutcome::refused);
    EditState nearlyFull{std::string(250, 'a'), 250, false};
    EXPECT_EQ(applyKey(nearlyFull, key::tab, 16), EditOutcome::refused) << "eight blanks would not fit";
    EXPECT_EQ(nearlyFull.line.size(), 250u);
}

}  // namespace
}  // namespace tarvelo
