// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_text.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarvelo::platform
