// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ionosonde soundings as the data bases and their exports publish them,
// told apart by their content:
// - CSV whose header names at least station_id, time, cs and MUFD (any
//   order, any case, other columns ignored), a row per sounding; a row with
//   an empty MUFD is left out;
// - JSON, an array of readings of the real-time station feeds, each with
//   "station" {"code", "name", "latitude", "longitude" east}, "time", "cs"
//   and "mufd"; a null mufd is left out, and the stations' positions come
//   with them.
// Times are UTC, "YYYY-MM-DD HH:MM:SS+00:00" or "YYYY-MM-DDTHH:MM:SSZ" with
// optional fractional seconds. The confidence cs is 0 to 100, or -1 (an
// empty or null cs too) for unknown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Far more than a month of soundings of every station of the network; a
// JSON file, read whole into memory, is held to less.
inline constexpr std::size_t kLargestSoundingFile = std::size_t{128} << 20;
inline constexpr std::size_t kLargestSoundingJson = std::size_t{16} << 20;
inline constexpr std::size_t kDeepestSoundingJson = 16;

struct Sounding {
    std::uint32_t station;  // its index in the file's codes
    std::int64_t nanosecond;  // since 1970-01-01 UTC
    float confidence;         // -1 for unknown
    float mufMhz;
};

struct SoundingStation {
    std::string code;
    std::string name;
    float north;
    float east;  // -180 to 180
};

struct SoundingFile {
    std::vector<std::string> codes;
    std::vector<Sounding> soundings;       // in the file's order
    std::vector<SoundingStation> stations;  // the positions the file gives
};

inline constexpr std::int64_t kNanosecondsPerHour = std::int64_t{3600} * 1000000000;
inline constexpr std::int64_t kNanosecondsPerDay = 24 * kNanosecondsPerHour;

// Raises a UsageError whose message begins with name and names the line (for
// JSON, the reading) and the field, for anything that is not such a file.
SoundingFile readSoundingFile(std::string_view text, const std::string& name);

// A station code of an ionosonde: 1 to 16 letters, digits, '-' or '_'.
bool isStationCode(std::string_view code);

}  // namespace tarvelo
