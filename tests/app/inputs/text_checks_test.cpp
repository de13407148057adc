// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/text_checks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo {
namespace {

TEST(VisibleText, WritesOutWhatATerminalWouldObey) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, \xc3\xa9t\xc3\xa9", "plain text, \xc3\xa9t\xc3\xa9"},
        {"\x1b]0;PWNED\x07\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
        {"a\nb\tc\rd\x7f", "a\\nb\\tc\\rd\\x7f"},
        {"C1 \xc2\x9b" "31m, override \xe2\x80\xae, isolate \xe2\x81\xa6",
         "C1 \\u009b31m, override \\u202e, isolate \\u2066"},
        {"cut \xe2\x80 and lone \xff", "cut \\xe2\\x80 and lone \\xff"},
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(visibleText(given), shown);
}

TEST(OpeningOf, CutsBetweenCharactersAndSaysSo) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcde", "abcd..."},
        {"\xc3\xa9t\xc3\xa9 d\xe2\x80\xa6", "\xc3\xa9t\xc3\xa9 ..."},
    };
    for (const auto& [given, opening] : cases) EXPECT_EQ(openingOf(given, 4), opening) << given;
}

TEST(Utf8Text, WellFormedOnlyWithoutOverlongFormsSurrogatesOrCutOffs) {
    EXPECT_TRUE(isUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"}) EXPECT_FALSE(isUtf8(bad));
}

}  // namespace
}  // namespace tarvelo
