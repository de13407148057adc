// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a file of soundings in JSON (text that opens with [ or {).
// Invariants: no crash and no stack overflow however deep the text nests; a
// refusal is one printable line; what is accepted is soundings of valid
// station codes, each with a MUF above 0 and up to 100 MHz and a confidence
// of -1 or 0 to 100, and stations on the Earth.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sounding_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (tarvelo::fuzzing::opensAsJson(text) != true) return 0;
    tarvelo::fuzzing::checkSoundingFile(text);
    return 0;
}
