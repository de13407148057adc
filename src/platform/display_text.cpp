#include "platform/display_text.hpp"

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

}  // namespace

char visibleCharacter(std::uint8_t code) {
    if (code < 32) return kLowGlyphs[code];
    if (code == 127) return '^';
    if (code > 127) return kHighGlyphs[code - 128];
    return static_cast<char>(code);
}

std::string plainRowText(const ScreenRow& row) {
    std::string text = rowText(row);
    for (char& c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) c = '?';
    }
    return text;
}

void writeScreenLines(std::ostream& out, const Screen& screen) {
    const int last = screen.lastNonBlankRow();
    for (int r = 1; r <= last; ++r) out << plainRowText(screen.row(r)) << '\n';
}

}  // namespace tarvelo::platform
