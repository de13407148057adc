// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_converter.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using Kinds = std::vector<AnswerKind>;
const Kinds oneNumber{AnswerKind::number};
const Kinds twoNumbers{AnswerKind::number, AnswerKind::number};
const Kinds oneText{AnswerKind::text};

constexpr auto redo = ConversionFailure::redo;
constexpr auto overflow = ConversionFailure::overflow;

// The largest magnitude the system's single precision holds: 2^127 (1 - 2^-24).
constexpr float largest = 0x1.fffffep126f;

// Control bytes shown as \xNN so that a failing row names its line readably.
std::string visible(std::string_view text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c >= 32 && c < 127) {
            out.push_back(static_cast<char>(c));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

std::string describe(const ConversionResult& result) {
    if (const auto* failure = std::get_if<ConversionFailure>(&result))
        return *failure == redo ? "redo" : "overflow";
    std::string out = "values:";
    for (const Answer& answer : std::get<std::vector<Answer>>(result)) {
        if (const float* number = std::get_if<float>(&answer)) {
            char text[48];
            std::snprintf(text, sizeof text, " %.9g (%a)", *number, *number);
            out += text;
        } else {
            out += " \"" + visible(std::get<std::string>(answer)) + "\"";
        }
    }
    return out;
}

// Floats compare by their bits: a value one unit off, or -0 for 0, is a fault.
bool sameResult(const ConversionResult& a, const ConversionResult& b) {
    if (a.index() != b.index()) return false;
    if (const auto* failure = std::get_if<ConversionFailure>(&a)) return *failure == std::get<ConversionFailure>(b);
    const auto& x = std::get<std::vector<Answer>>(a);
    const auto& y = std::get<std::vector<Answer>>(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].index() != y[i].index()) return false;
        if (const float* number = std::get_if<float>(&x[i])) {
            if (std::bit_cast<std::uint32_t>(*number) != std::bit_cast<std::uint32_t>(std::get<float>(y[i])))
                return false;
        } else if (std::get<std::string>(x[i]) != std::get<std::string>(y[i])) {
            return false;
        }
    }
    return true;
}

struct Case {
    std::string line;
    Kinds kinds;
    ConversionResult expected;
};

ConversionResult values(std::vector<Answer> answers) { return answers; }

void expectConversions(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + visible(c.line) + "\" asked as " + std::to_string(c.kinds.size()) + " field(s)");
        const ConversionResult actual = convertLine(c.line, c.kinds);
        EXPECT_TRUE(sameResult(actual, c.expected))
            << "got " << describe(actual) << ", expected " << describe(c.expected);
    }
}

TEST(LineConverter, TypedExamplesAndTheirEdges) {
    expectConversions({
        {"5", oneNumber, values({5.0f})},
        {"", oneNumber, values({0.0f})},
        {"17.6", oneNumber, values({17.6f})},
        {"abc", oneNumber, redo},
        {"3,4", oneNumber, redo},
        {"1e40", oneNumber, overflow},
        {"4 5.0 8", oneNumber, values({45.08f})},
        {"45.08,93.42", twoNumbers, values({45.08f, 93.42f})},
        {" 45.08 , -93.42 ", twoNumbers, values({45.08f, -93.42f})},
        {"45.08 93.42", twoNumbers, redo},
        {"45 93", twoNumbers, redo},
        {"45.08", twoNumbers, redo},
        {"1,2,3", twoNumbers, redo},
        {",5", twoNumbers, values({0.0f, 5.0f})},
        {"5,", twoNumbers, values({5.0f, 0.0f})},
        {"", twoNumbers, redo},
        {"1 2", oneNumber, values({12.0f})},
        {"- 5", oneNumber, values({-5.0f})},
        {"&H10", oneNumber, values({16.0f})},
        {"1E38", oneNumber, values({1e38f})},
        {"2E38", oneNumber, overflow},
        {"Y", oneText, values({"Y"})},
        {"  Y  ", oneText, values({"Y"})},
        {"\"Y\"", oneText, values({"Y"})},
        {"Y N", oneText, values({"Y N"})},
        {"Yes", oneText, values({"Yes"})},
        {"Y,N", oneText, redo},
        {"", oneText, values({""})},
        {"\"Y, N", oneText, values({"Y, N"})},
    });
}

TEST(LineConverter, NumberForms) {
    expectConversions({
        {"e5", oneNumber, values({0.0f})},
        {"1e", oneNumber, values({1.0f})},
        {"1E+", oneNumber, values({1.0f})},
        {"1 e 2", oneNumber, values({100.0f})},
        {"1d2", oneNumber, values({100.0f})},
        {"1D-2", oneNumber, values({0.01f})},
        {"1.e2", oneNumber, values({100.0f})},
        {".5", oneNumber, values({0.5f})},
        {"5.", oneNumber, values({5.0f})},
        {"+7", oneNumber, values({7.0f})},
        {".", oneNumber, values({0.0f})},
        {"-", oneNumber, values({0.0f})},
        {"+", oneNumber, values({0.0f})},
        {"-0", oneNumber, values({0.0f})},
        {"1.2.3", oneNumber, redo},
        {"--5", oneNumber, redo},
        {"+-5", oneNumber, redo},
        {"1e5.5", oneNumber, redo},
        {"1e--5", oneNumber, redo},
        {"12abc", oneNumber, redo},
        // A type mark ends the number and changes nothing.
        {"5%", oneNumber, values({5.0f})},
        {"5!", oneNumber, values({5.0f})},
        {"2.5#", oneNumber, values({2.5f})},
        {"1e2!", oneNumber, values({100.0f})},
        {"5 %", oneNumber, values({5.0f})},
        {"5%,6#", twoNumbers, values({5.0f, 6.0f})},
        {"5%%", oneNumber, redo},
        {"5%6", oneNumber, redo},
        {"1%e5", oneNumber, redo},
        {"%", oneNumber, redo},
    });
}

TEST(LineConverter, AmpersandFormsAreSixteenBitSigned) {
    expectConversions({
        {"&HFFFF", oneNumber, values({-1.0f})},
        {"&hffff", oneNumber, values({-1.0f})},
        {"&H8000", oneNumber, values({-32768.0f})},
        {"&H7FFF", oneNumber, values({32767.0f})},
        {"&H0000010", oneNumber, values({16.0f})},
        {"& H 1 0", oneNumber, values({16.0f})},
        {"&O17", oneNumber, values({15.0f})},
        {"&o177777", oneNumber, values({-1.0f})},
        {"&17", oneNumber, values({15.0f})},
        {"&", oneNumber, values({0.0f})},
        {"&H", oneNumber, values({0.0f})},
        {"&H10%", oneNumber, values({16.0f})},
        {"&H10,&O10", twoNumbers, values({16.0f, 8.0f})},
        {"&H10000", oneNumber, overflow},
        {"&O200000", oneNumber, overflow},
        {"&200000", oneNumber, overflow},
        {"&O8", oneNumber, redo},
        {"&18", oneNumber, redo},
        {"&HG", oneNumber, redo},
        {"&H1.5", oneNumber, redo},
        {"-&H10", oneNumber, redo},
    });
}

TEST(LineConverter, RangeEndsAtTheLargestSinglePrecisionMagnitude) {
    expectConversions({
        {"1.7014117E+38", oneNumber, values({largest})},
        {"-1.7014117E+38", oneNumber, values({-largest})},
        // Nearer to 2^127 than to the largest magnitude: rounds out of range.
        {"1.7014118E+38", oneNumber, overflow},
        {"-2E38", oneNumber, overflow},
        {"3.5E38", oneNumber, overflow},
        {"1" + std::string(60, '0'), oneNumber, overflow},
        {"1e999999999999999999999", oneNumber, overflow},
        {"1e-999999999999999999999", oneNumber, values({0.0f})},
        {"0e999999999999999999999", oneNumber, values({0.0f})},
        {"1e-50", oneNumber, values({0.0f})},
        {"-1e-50", oneNumber, values({0.0f})},
        {"-1e-46", oneNumber, values({0.0f})},
        {"." + std::string(200, '0') + "1e200", oneNumber, values({0.1f})},
        // The first fault met from the left decides.
        {"1e40abc", oneNumber, overflow},
        {"1e40,abc", twoNumbers, overflow},
        {"abc,1e40", twoNumbers, redo},
        {"1,1e40", twoNumbers, overflow},
    });
}

TEST(LineConverter, NumbersRoundOnceToTheNearestFloat) {
    expectConversions({
        {"0.1", oneNumber, values({0.1f})},
        {"-8.8648", oneNumber, values({-8.8648f})},
        {"16777217", oneNumber, values({16777216.0f})},
        {"16777219", oneNumber, values({16777220.0f})},
        // A digit far to the right breaks the tie: it must not be lost.
        {"16777217.0000000000000000000000001", oneNumber, values({16777218.0f})},
        {"1677721 7" + std::string(200, '0') + "1e-201", oneNumber, values({16777218.0f})},
        // Below the normal range the nearest float is a subnormal, down to the smallest one.
        {"1e-40", oneNumber, values({1e-40f})},
        {"0." + std::string(44, '0') + "1", oneNumber, values({1e-45f})},
    });
}

TEST(LineConverter, TextFields) {
    expectConversions({
        {"\"Y\"  ", oneText, values({"Y"})},
        {"  \"a, b\"  ", oneText, values({"a, b"})},
        {"\"\"", oneText, values({""})},
        {"\"  Y  \"", oneText, values({"  Y  "})},
        {"\"Y\"N", oneText, redo},
        {"\"Y\" ,", oneText, redo},
        {"a\"b\"", oneText, values({"a\"b\""})},
        {"a\"b,c\"", oneText, redo},
        {"yEs", oneText, values({"yEs"})},
        {"\t\nY", oneText, values({"Y"})},
        // Only blanks are trimmed from the end of an unquoted text.
        {"Y\t", oneText, values({"Y\t"})},
        {"\"Y\"\t", oneText, values({"Y"})},
        {"5, hi ", Kinds{AnswerKind::number, AnswerKind::text}, values({5.0f, "hi"})},
        {"\"a,b\" , 7", Kinds{AnswerKind::text, AnswerKind::number}, values({"a,b", 7.0f})},
    });
}

TEST(LineConverter, ControlAndHighBytes) {
    using namespace std::string_literals;
    expectConversions({
        {"5\0"s, oneNumber, redo},
        {"\0"s, oneNumber, redo},
        {"\0"s, oneText, values({"\0"s})},
        {"a\0b  "s, oneText, values({"a\0b"s})},
        {"\x80\xff", oneText, values({"\x80\xff"})},
        {"1\n2", oneNumber, values({12.0f})},
        {"\n5\t", oneNumber, values({5.0f})},
        {"5\r", oneNumber, redo},
        {"\x1b", oneNumber, redo},
        {"\xb5", oneNumber, redo},
    });
}

TEST(LineConverter, LongestLinesConvert) {
    const std::string digits(255, '7');
    expectConversions({
        {std::string(254, ' ') + "5", oneNumber, values({5.0f})},
        {"." + std::string(254, '7'), oneNumber, values({7.0f / 9.0f})},
        {digits, oneNumber, overflow},
        {digits, oneText, values({digits})},
        {"\"" + std::string(254, 'x'), oneText, values({std::string(254, 'x')})},
    });
}

}  // namespace
}  // namespace tarvelo
