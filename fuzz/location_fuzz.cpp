// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: one location argument, as FROM and TO are read.
// Invariants: a text is either a place on the globe, within the latitude and
// longitude ranges, which reads the same the second time, or a refusal of one
// printable line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/inputs/location.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Stations stations = builtInStations();
    try {
        const Location location = parseLocation("TO", text, stations);
        const Site& site = location.site;
        require(std::isfinite(site.latitude) && std::fabs(site.latitude) <= 90.0f);
        require(std::isfinite(site.longitude) && std::fabs(site.longitude) <= 180.0f);
        const Location again = parseLocation("TO", text, stations);
        require(again.site.latitude == site.latitude && again.site.longitude == site.longitude);
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
    }
    return 0;
}
