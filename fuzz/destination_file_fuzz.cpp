// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a destination list's text, as --to-file reads it.
// Invariants: a refusal is one printable line; every destination accepted is
// on the globe, and its label is UTF-8 without control characters or tabs,
// so that it reaches the terminal, JSON and pictures as plain text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/files/destination_file.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<Site> sites = parseDestinationList(text, "fuzz.txt", builtInStations());
        require(!sites.empty());
        for (const Site& site : sites) {
            require(std::fabs(site.latitude) <= 90.0f && std::fabs(site.longitude) <= 180.0f);
            require(isUtf8(site.label) && visibleText(site.label) == site.label);
        }
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
    }
    return 0;
}
