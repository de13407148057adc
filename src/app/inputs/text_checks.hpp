// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks and small pieces of handling that texts from arguments and
// files share: blanks at the ends, parts between separators, letters in
// either case, whether a text is well-formed UTF-8 (for the files whose texts
// go where nothing else is taken: JSON, pictures, TOML), its characters, by
// which the text views line labels up, and the characters that must never
// reach a terminal as they are.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// The text without the given blanks at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// The parts of a text between the separators, empty parts included.
inline std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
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

// One character of UTF-8 text: its code point and its bytes; length 1 and
// no code point for a byte that starts no well-formed character (an
// overlong form, a surrogate, a code point beyond U+10FFFF, a cut-off one).
struct Utf8Character {
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

inline Utf8Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Utf8Character malformed{0, 1, false};
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    unsigned char secondLowest = 0x80;
    unsigned char secondHighest = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) secondLowest = 0xA0;
        if (lead == 0xED) secondHighest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) secondLowest = 0x90;
        if (lead == 0xF4) secondHighest = 0x8F;
    } else {
        return malformed;
    }
    if (length > text.size() - at) return malformed;
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[at + index]);
        const unsigned char lowest = index == 1 ? secondLowest : 0x80;
        const unsigned char highest = index == 1 ? secondHighest : 0xBF;
        if (byte < lowest || byte > highest) return malformed;
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    return {codePoint, length, true};
}

// Whether the bytes are well-formed UTF-8.
inline bool isUtf8(std::string_view text) {
    for (std::size_t next = 0; next < text.size();) {
        const Utf8Character character = characterAt(text, next);
        if (!character.wellFormed) return false;
        next += character.length;
    }
    return true;
}

// The characters that act instead of showing: C0 controls, DEL and C1
// controls, which a terminal takes as commands (a title, a cleared screen,
// colours), and the bidirectional embeddings, overrides and isolates, which
// turn the text that follows them round.
inline bool isControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// The text as a message may show it on one line: each control character and
// each byte of malformed UTF-8 written out as an escape (\n, \t, \x1b,
// \u202e), every other character as it is.
inline std::string visibleText(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    const auto hex = [&](char32_t value, int digits) {
        std::string out;
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xFu];
        return out;
    };
    std::string shown;
    for (std::size_t next = 0; next < text.size();) {
        const Utf8Character character = characterAt(text, next);
        const char32_t code = character.codePoint;
        if (!character.wellFormed) {
            shown += "\\x" + hex(static_cast<unsigned char>(text[next]), 2);
        } else if (code == '\n') {
            shown += "\\n";
        } else if (code == '\t') {
            shown += "\\t";
        } else if (code == '\r') {
            shown += "\\r";
        } else if (isControlCharacter(code)) {
            shown += code <= 0x7F ? "\\x" + hex(code, 2) : "\\u" + hex(code, 4);
        } else {
            shown += text.substr(next, character.length);
        }
        next += character.length;
    }
    return shown;
}

// Whether the byte is the second, third or fourth byte of a character.
inline bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The characters of UTF-8 text, each counted as one column.
inline std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

// At most the first `most` characters of a text, and "..." after them where
// the text goes on, so that a message quoting a file's text stays one short
// line however long the text is. A cut never splits a character.
inline std::string openingOf(std::string_view text, std::size_t most) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < most; ++characters)
        end += characterAt(text, end).length;
    if (end == text.size()) return std::string(text);
    return std::string(text.substr(0, end)) + "...";
}

}  // namespace tarvelo
