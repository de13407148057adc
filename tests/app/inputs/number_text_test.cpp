// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "base/number_range.hpp"

namespace tarvelo {
namespace {

// The text must read back to the same float, and be no longer than needed.
TEST(DecimalText, ShortestDecimalReadsBackToTheSameFloat) {
    const std::pair<float, const char*> cases[] = {
        {22.8f, "22.8"}, {100.0f, "100"}, {0.1f, "0.1"}, {-139.69f, "-139.69"},
        {41.7291666666666667f, "41.729168"}, {1.0e30f, "1e+30"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(shortestDecimal(value), text);
        EXPECT_EQ(std::strtof(text, nullptr), value);
    }
}

TEST(DecimalText, ReadNumberTakesWhatTheDialogueTakes) {
    EXPECT_EQ(readNumber("100"), 100.0f);
    EXPECT_EQ(readNumber("-0.5"), -0.5f);
    EXPECT_EQ(readNumber("1e3"), 1000.0f);
    EXPECT_EQ(readNumber("35.68"), 35.68f);
    EXPECT_EQ(readNumber("1.7014117E+38"), kLargestNumber);
    // The dialogue has no negative zero and reads what is too small for a
    // float as 0; a script must get the same sunspot number or flag.
    for (const char* zero : {"-0", "-0.0", "1e-60", "-1e-60"}) {
        SCOPED_TRACE(zero);
        const std::optional<float> value = readNumber(zero);
        ASSERT_EQ(value, 0.0f);
        EXPECT_FALSE(std::signbit(*value));
    }
    for (const char* bad : {"", "abc", "12abc", " 12", "1 2", "&H10", "5%", "1d3", "inf", "nan", "1e39",
                            "1.7014119E+38", "1e999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(readNumber(bad), std::nullopt);
    }
}

}  // namespace
}  // namespace tarvelo
