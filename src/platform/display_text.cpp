// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_text.hpp"

#include <cstring>
#include <string_view>

namespace tarvelo::platform {
namespace {

// PC character set glyphs for codes 0-31, 127 and 128-255, approximated in
// printable ASCII (accents dropped, box drawing as + - | =, shades as #).
constexpr std::string_view kLowGlyphs = " oo****.#oO%%dd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighGlyphs =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_||~"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLowGlyphs.size() == 32);
static_assert(kHighGlyphs.size() == 128);

// The C0 controls, DEL and the C1 controls (128 to 159, which a terminal
// that takes eight-bit controls obeys as ESC and a letter: CSI, OSC, ST)
// would act on a terminal; the rest stand as they are.
constexpr bool isC1Control(std::uint8_t code) { return code >= 128 && code < 160; }
char plainCharacter(std::uint8_t code) {
    return code < 32 || code == 127 || isC1Control(code) ? '?' : static_cast<char>(code);
}

// Sixteen cells as plain characters, through copies of their own: a block of
// fixed length that source and target cannot overlap is one the compiler
// turns into a few vector operations.
constexpr std::size_t kBlock = 16;
static_assert(kScreenColumns % kBlock == 0);
void copyPlainBlock(const Cell* cells, char* line) {
    Cell block[kBlock];
    std::memcpy(block, cells, sizeof block);
    char plain[kBlock];
    for (std::size_t i = 0; i < kBlock; ++i) plain[i] = plainCharacter(block[i].code);
    std::memcpy(line, plain, kBlock);
}

// UTF-8 writes a C1 control as 0xC2 and the control's byte: the lead byte
// goes with it, so that the pair shows as "??" and not as a broken character.
void maskC1LeadBytes(const ScreenRow& row, std::size_t length, char* line) {
    constexpr char kLead = '\xc2';
    for (char* at = static_cast<char*>(std::memchr(line, kLead, length)); at != nullptr;) {
        const auto next = static_cast<std::size_t>(at - line) + 1;
        if (next < length && isC1Control(row[next].code)) *at = '?';
        at = next < length ? static_cast<char*>(std::memchr(line + next, kLead, length - next)) : nullptr;
    }
}

// The row's first length cells as plain text into line, which has room for a
// whole row. The blocks may write past the text, never past the row.
void copyPlainText(const ScreenRow& row, std::size_t length, char* line) {
    for (std::size_t i = 0; i < length; i += kBlock) copyPlainBlock(row.data() + i, line + i);
    maskC1LeadBytes(row, length, line);
}

}  // namespace

char visibleCharacter(std::uint8_t code) {
    if (code < 32) return kLowGlyphs[code];
    if (code == 127) return '^';
    if (code > 127) return kHighGlyphs[code - 128];
    return static_cast<char>(code);
}

std::string plainRowText(const ScreenRow& row) {
    std::string text(row.size(), ' ');
    const std::size_t length = textLength(row);
    copyPlainText(row, length, text.data());
    text.resize(length);
    return text;
}

void writePlainLine(std::ostream& out, const ScreenRow& row) {
    char line[kScreenColumns + 1];
    const std::size_t length = textLength(row);
    copyPlainText(row, length, line);
    line[length] = '\n';
    out.write(line, static_cast<std::streamsize>(length + 1));
}

void writeScreenLines(std::ostream& out, const Screen& screen) {
    // The whole screen in one write, cut after its last non-blank row.
    char page[kScreenRows * (kScreenColumns + 1)];
    std::size_t size = 0;
    std::size_t sizeThroughLastText = 0;
    for (int r = 1; r <= kScreenRows; ++r) {
        const std::size_t length = screen.textLength(r);
        copyPlainText(screen.row(r), length, page + size);
        page[size + length] = '\n';
        size += length + 1;
        if (length > 0) sizeThroughLastText = size;
    }
    out.write(page, static_cast<std::streamsize>(sizeThroughLastText));
}

}  // namespace tarvelo::platform
