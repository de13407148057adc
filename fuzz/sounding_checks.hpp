// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both fuzz targets of the files of soundings check.

#include <string_view>

#include "app/formats/sounding_file.hpp"
#include "fuzz_checks.hpp"

namespace tarvelo::fuzzing {

// The reader's own test of the content: JSON opens with [ or {.
inline bool opensAsJson(std::string_view text) {
    // A UTF-8 byte order mark is stepped over for this test alone: text is the function's own
    // view, so the caller's view still begins with the three bytes.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank text gives npos, so that check has to come before text[first] is read.
    return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

inline void checkSoundingFile(std::string_view text) {
    SoundingFile file;
    try {
        file = readSoundingFile(text, "fuzz");
    } catch (const UsageError& refusal) {
        requireShownInOneLine(refusal);
        return;
    }
    for (const std::string& code : file.codes) require(isStationCode(code));
    for (const Sounding& sounding : file.soundings) {
        require(sounding.station < file.codes.size());
        require(sounding.mufMhz > 0.0f && sounding.mufMhz <= 100.0f);
        // The -1 is matched exactly: -0.5 fails, and so does NaN, for which these comparisons are
        // false.
        require(sounding.confidence == -1.0f || (sounding.confidence >= 0.0f && sounding.confidence <= 100.0f));
    }
    for (const SoundingStation& station : file.stations) {
        require(isStationCode(station.code));
        require(station.north >= -90.0f && station.north <= 90.0f && station.east >= -180.0f && station.east <= 180.0f);
    }
}

}  // namespace tarvelo::fuzzing
