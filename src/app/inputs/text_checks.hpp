#pragma once
// The checks and small pieces of handling that texts from arguments and
// files share: blanks at the ends, letters in either case, whether a text is
// well-formed UTF-8 (for the files whose texts go where nothing else is
// taken: JSON, pictures, TOML), and its characters, by which the text views
// line labels up.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo {

// The text without the given blanks at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// ASCII letters compared in either case; other bytes as they are.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && equalsIgnoringCase(text.substr(0, start.size()), start);
}

// Whether the bytes are well-formed UTF-8: each character one ASCII byte, or
// a lead byte and its continuation bytes, with no overlong form, surrogate or
// code point beyond U+10FFFF.
inline bool isUtf8(std::string_view text) {
    std::size_t next = 0;
    while (next < text.size()) {
        const auto lead = static_cast<unsigned char>(text[next]);
        std::size_t length = 1;
        unsigned char secondLowest = 0x80;
        unsigned char secondHighest = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) secondLowest = 0xA0;
            if (lead == 0xED) secondHighest = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) secondLowest = 0x90;
            if (lead == 0xF4) secondHighest = 0x8F;
        } else if (lead >= 0x80) {
            return false;
        }
        if (length > text.size() - next) return false;
        for (std::size_t index = 1; index < length; ++index) {
            const auto byte = static_cast<unsigned char>(text[next + index]);
            const unsigned char lowest = index == 1 ? secondLowest : 0x80;
            const unsigned char highest = index == 1 ? secondHighest : 0xBF;
            if (byte < lowest || byte > highest) return false;
        }
        next += length;
    }
    return true;
}

// Whether the byte is the second, third or fourth byte of a character.
inline bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The characters of UTF-8 text, each counted as one column.
inline std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

}  // namespace tarvelo
