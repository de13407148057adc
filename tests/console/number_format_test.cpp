// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>

#include "console/number_format.hpp"

namespace tarvelo {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(FormatNumber, FollowsTheFixedAndExponentForms) {
    const NumberCase cases[] = {
        {45.08f, " 45.08"},       {93.42f, " 93.42"},     {-25.3f, "-25.3"},          {2000.0f, " 2000"},
        {28.0f, " 28"},           {0.0f, " 0"},           {-0.0f, " 0"},              {0.5f, " .5"},
        {-0.5f, "-.5"},           {1.0f / 3.0f, " .3333333"}, {2.0f / 3.0f, " .6666667"}, {1e7f, " 1E+07"},
        {9999999.0f, " 9999999"}, {1.5e-8f, " 1.5E-08"},  {1.5e-7f, " 1.5E-07"},      {1e-7f, " .0000001"},
        {1e38f, " 1E+38"},        {-8.8648f, "-8.8648"},  {12427.38f, " 12427.38"},   {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"}, {0.001f, " .001"}, {123.456f, " 123.456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatNumber(c.value), c.text);
    }
}

TEST(FormatNumber, RoundingCarriesIntoANewDigit) {
    // 9999999.5 is held exactly; seven digits round it up to ten million.
    EXPECT_EQ(formatNumber(9999999.5f), " 1E+07");
    EXPECT_EQ(formatNumber(0.99999999f), " 1");
}

TEST(FormatFixedField, RoundsHalfUpToOneDecimalInFourColumns) {
    const NumberCase cases[] = {
        {14.5f, "14.5"},   {5.2f, " 5.2"},     {0.0f, " 0.0"},     {0.04f, " 0.0"},    {0.05f, " 0.1"},
        {9.95f, " 9.9"},   {9.96f, "10.0"},    {2.25f, " 2.3"},    {2.05f, " 2.1"},    {99.9f, "99.9"},
        {99.96f, "%100.0"}, {99.95f, "99.9"}, {100.0f, "%100.0"}, {125.0f, "%125.0"}, {-5.2f, "-5.2"},    {-0.04f, "-0.0"},
        {-15.2f, "%-15.2"}, {22.5f, "22.5"},   {20.8486f, "20.8"}, {1e10f, "%10000000000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFixedField(c.value, 2, 1), c.text);
    }
}

TEST(NumberText, InfinityAndNaNAreReportedAsTheFailuresTheyComeFrom) {
    const std::pair<float, ErrorCode> cases[] = {
        {std::numeric_limits<float>::infinity(), ErrorCode::overflow},
        {-std::numeric_limits<float>::infinity(), ErrorCode::overflow},
        {std::numeric_limits<float>::quiet_NaN(), ErrorCode::illegalFunctionCall},
    };
    for (const auto& [value, code] : cases) {
        SCOPED_TRACE(value);
        for (auto format : {+[](float v) { return formatNumber(v); }, +[](float v) { return formatFixedField(v, 2, 1); }}) {
            try {
                format(value);
                ADD_FAILURE() << "no fault";
            } catch (const FatalFault& fault) {
                EXPECT_EQ(fault.code(), code);
            }
        }
    }
}

TEST(ToWholeNumber, RoundsHalvesAwayFromZeroWithinSixteenBits) {
    EXPECT_EQ(toWholeNumber(12.5f, {}), 13);
    EXPECT_EQ(toWholeNumber(12.499999f, {}), 12);
    EXPECT_EQ(toWholeNumber(-2.5f, {}), -3);
    EXPECT_EQ(toWholeNumber(32767.4f, {}), 32767);
    EXPECT_EQ(toWholeNumber(-32768.0f, {}), -32768);
    for (float bad : {32767.5f, -32768.5f, FLT_MAX, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        try {
            toWholeNumber(bad, {});
            ADD_FAILURE() << "no fault";
        } catch (const FatalFault& fault) {
            EXPECT_EQ(fault.code(), ErrorCode::overflow);
        }
    }
}

}  // namespace
}  // namespace tarvelo
