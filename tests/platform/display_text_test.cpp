// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tarvelo::platform {
namespace {

TEST(DisplayText, EveryCodeIsDrawnAsAPrintableCharacter) {
    for (int code = 0; code < 256; ++code) {
        const char c = visibleCharacter(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= 32 && c <= 126) << "code " << code;
        if (code >= 32 && code <= 126) {
            EXPECT_EQ(c, static_cast<char>(code));
        }
    }
}

// A row holding what a key may have typed: each control byte, C1 ones and
// the UTF-8 lead byte of one included, is written as '?'.
TEST(DisplayText, PlainTextHasNoControlBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b[2J", "?[2J"},
        {"\xc2\x9b" "2J \x9b" "2J", "??2J ?2J"},
        {"\xc2\x9d" "0;T\xc2\x9c", "??0;T??"},
        {"\xc2\xa9 \xc2 A \x80\xc2", "\xc2\xa9 \xc2 A ?\xc2"},
        {std::string(79, 'a') + "\xc2", std::string(79, 'a') + "\xc2"},
    };
    for (const auto& [typed, plain] : cases) {
        ScreenRow row{};
        for (std::size_t i = 0; i < typed.size(); ++i) row[i].code = static_cast<std::uint8_t>(typed[i]);
        EXPECT_EQ(plainRowText(row), plain) << typed;
    }
}

}  // namespace
}  // namespace tarvelo::platform
