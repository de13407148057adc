// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a typed line field by field. Numbers are collected as decimal
// digits and an exponent and only then rounded once to the nearest float,
// so that what the user typed is what the program computes with.

#include "console/line_converter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/number_range.hpp"

namespace tarvelo {

namespace {

constexpr int endOfLine = -1;

// An exponent this large already decides overflow or zero; stopping there
// keeps the arithmetic on typed exponents far from integer overflow.
constexpr long long exponentCap = 1'000'000'000;

// Decimal exponents (of the leading digit) outside this window need no
// rounding: above it the value is at least 1E39, below it the value is under
// half the smallest float, so it becomes 0.
constexpr long long largestUsefulExponent = 38;
constexpr long long smallestUsefulExponent = -46;

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isDecimalDigit(int c) { return c >= '0' && c <= '9'; }

bool isTypeMark(int c) { return c == '%' || c == '!' || c == '#'; }

int toUpper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The digit's value in the given base, or -1 when it is no digit of it.
int digitValue(int c, int base) {
    c = toUpper(c);
    int value = -1;
    if (isDecimalDigit(c)) value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// A position in the line. Bytes are read as 0..255 so that codes above 127
// compare as themselves and never as negative chars.
class Reader {
public:
    explicit Reader(std::string_view line) : line_(line) {}

    int peek() const { return pos_ < line_.size() ? static_cast<unsigned char>(line_[pos_]) : endOfLine; }

    // Blanks, tabs and line feeds mean nothing inside a number, so a number
    // looks at its characters past them.
    int peekInNumber() {
        skipSpace();
        return peek();
    }

    void advance() { ++pos_; }

    void skipSpace() {
        while (isSpace(peek())) ++pos_;
    }

    // The characters up to the first `stop` or the end of the line; the
    // reader is left on the `stop`.
    std::string_view takeUntil(char stop) {
        const std::size_t end = std::min(line_.find(stop, pos_), line_.size());
        const std::string_view taken = line_.substr(pos_, end - pos_);
        pos_ = end;
        return taken;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// Rounds digits x 10^scale to the nearest float; nullopt when it is beyond
// the single-precision range. `digits` has no leading zeros.
std::optional<float> nearestFloat(const std::string& digits, long long scale, bool negative) {
    if (digits.empty()) return 0.0f;
    const long long leadingExponent = scale + static_cast<long long>(digits.size()) - 1;
    if (leadingExponent > largestUsefulExponent) return std::nullopt;
    if (leadingExponent < smallestUsefulExponent) return 0.0f;
    // No decimal point in the text: std::strtof reads the point of the
    // current locale, but digits and an exponent mean the same everywhere.
    const std::string text = digits + "e" + std::to_string(scale);
    const float magnitude = std::strtof(text.c_str(), nullptr);
    if (!(magnitude <= kLargestNumber)) return std::nullopt;
    // The system has no negative zero: -0 and a tiny negative are plain 0.
    if (magnitude == 0.0f) return 0.0f;
    return negative ? -magnitude : magnitude;
}

// &H hexadecimal, &O or & alone octal: a 16-bit pattern read as signed.
// The reader stands after the ampersand.
std::optional<float> readAmpersandNumber(Reader& in) {
    int base = 8;
    const int letter = toUpper(in.peekInNumber());
    if (letter == 'H' || letter == 'O') {
        base = letter == 'H' ? 16 : 8;
        in.advance();
    }
    long value = 0;
    for (int digit; (digit = digitValue(in.peekInNumber(), base)) >= 0; in.advance()) {
        value = value * base + digit;
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<float>(value >= 0x8000 ? value - 0x10000 : value);
}

// Sign, digits with at most one point, exponent. Reads as far as the
// characters fit that pattern and leaves the rest to the caller. `any` tells
// whether the number had a character at all.
std::optional<float> readDecimalNumber(Reader& in, bool& any) {
    bool negative = false;
    int c = in.peekInNumber();
    if (c == '+' || c == '-') {
        negative = c == '-';
        in.advance();
        any = true;
    }

    std::string digits;   // significant digits, leading zeros left out
    long long scale = 0;  // the value is digits x 10^scale
    bool point = false;
    for (;; in.advance(), any = true) {
        c = in.peekInNumber();
        if (isDecimalDigit(c)) {
            if (point) --scale;
            if (c != '0' || !digits.empty()) digits.push_back(static_cast<char>(c));
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }

    if (toUpper(c) == 'E' || toUpper(c) == 'D') {
        in.advance();
        any = true;
        bool negativeExponent = false;
        c = in.peekInNumber();
        if (c == '+' || c == '-') {
            negativeExponent = c == '-';
            in.advance();
        }
        long long exponent = 0;
        for (; isDecimalDigit(c = in.peekInNumber()); in.advance())
            exponent = std::min(exponent * 10 + (c - '0'), exponentCap);
        scale += negativeExponent ? -exponent : exponent;
    }
    return nearestFloat(digits, scale, negative);
}

// nullopt: overflow.
std::optional<float> readNumber(Reader& in) {
    bool any = false;
    std::optional<float> value;
    if (in.peekInNumber() == '&') {
        in.advance();
        any = true;
        value = readAmpersandNumber(in);
    } else {
        value = readDecimalNumber(in, any);
    }
    if (!value) return value;
    // A mark needs a number to follow: "%" alone is not an answer.
    if (any && isTypeMark(in.peekInNumber())) in.advance();
    return value;
}

std::string readText(Reader& in) {
    in.skipSpace();
    if (in.peek() == '"') {
        in.advance();
        std::string text(in.takeUntil('"'));
        if (in.peek() == '"') in.advance();
        return text;
    }
    std::string text(in.takeUntil(','));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

ConversionResult convertLine(std::string_view line, std::span<const AnswerKind> kinds) {
    Reader in(line);
    std::vector<Answer> answers;
    answers.reserve(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            in.skipSpace();
            if (in.peek() != ',') return ConversionFailure::redo;
            in.advance();
        }
        if (kinds[i] == AnswerKind::text) {
            answers.emplace_back(readText(in));
            continue;
        }
        const std::optional<float> value = readNumber(in);
        if (!value) return ConversionFailure::overflow;
        answers.emplace_back(*value);
    }
    in.skipSpace();
    if (in.peek() != endOfLine) return ConversionFailure::redo;
    return answers;
}

}  // namespace tarvelo
