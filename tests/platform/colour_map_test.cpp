// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colour_map.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace tarvelo::platform {
namespace {

// Curses (ANSI) colour numbers.
constexpr short kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6, kWhite = 7;

TEST(ColourMap, AttributesOnTerminalsWithSixteenColours) {
    struct Case {
        int attribute;
        CellStyle style;
    } cases[] = {
        {7, {kWhite, kBlack}},        // normal text
        {10, {kGreen + 8, kBlack}},   // table headings
        {112, {kBlack, kWhite}},      // title banner
        {1, {kBlue, kBlack}},         {2, {kGreen, kBlack}},   {3, {kCyan, kBlack}},
        {4, {kRed, kBlack}},          {5, {kMagenta, kBlack}}, {6, {kYellow, kBlack}},
        {12, {kRed + 8, kBlack}},     {15, {kWhite + 8, kBlack}},
        {0x1F, {kWhite + 8, kBlue}},  {0x4E, {kYellow + 8, kRed}},
        {0x9E, {kYellow + 8, kBlue, false, true}},  // blinking
    };
    for (const Case& c : cases) {
        EXPECT_EQ(styleForAttribute(c.attribute, 256), c.style) << "attribute " << c.attribute;
        EXPECT_EQ(styleForAttribute(c.attribute, 16), c.style) << "attribute " << c.attribute;
    }
}

TEST(ColourMap, EveryAttributeLooksDifferentWithSixteenColours) {
    std::set<std::tuple<short, short, bool>> seen;
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = styleForAttribute(static_cast<std::uint8_t>(a), 16);
        seen.insert({s.foreground, s.background, s.blink});
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(ColourMap, FewerColoursFallBackOnBoldAndReverse) {
    struct Case {
        int attribute;
        int colours;
        CellStyle style;
    } cases[] = {
        {7, 8, {kWhite, kBlack}},
        {10, 8, {kGreen, kBlack, true}},
        {112, 8, {kBlack, kWhite}},
        {0x9C, 8, {kRed, kBlue, true, true}},
        {7, 0, {}},
        {10, 0, {-1, -1, true}},
        {112, 0, {-1, -1, false, false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleForAttribute(c.attribute, c.colours), c.style) << "attribute " << c.attribute << ", " << c.colours;
}

// NO_COLOR set to any text but the empty one asks for the terminal's own colours.
TEST(ColourMap, NoColourTurnsColoursOff) {
    struct Case {
        const char* noColour;
        bool wanted;
    } cases[] = {{nullptr, true}, {"", true}, {"1", false}, {"0", false}, {"no", false}};
    for (const Case& c : cases)
        EXPECT_EQ(coloursWanted(c.noColour), c.wanted) << (c.noColour ? c.noColour : "unset");
}

}  // namespace
}  // namespace tarvelo::platform
