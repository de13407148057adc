// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a configuration file's text.
// Invariants: no crash, and no stack overflow however deep the text nests; a
// refusal is one printable line; a file that is accepted is shown by
// `config show` as TOML that reads back to the very same stations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/configuration/configuration.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

namespace {

bool sameStations(const Stations& a, const Stations& b) {
    if (a.home.name != b.home.name || a.home.title != b.home.title || a.home.latitude != b.home.latitude ||
        a.home.longitude != b.home.longitude || a.destinations.size() != b.destinations.size())
        return false;
    for (std::size_t i = 0; i < a.destinations.size(); ++i) {
        const Destination& x = a.destinations[i];
        const Destination& y = b.destinations[i];
        if (x.menuText != y.menuText || x.label != y.label || x.latitude != y.latitude || x.longitude != y.longitude)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Stations stations;
    try {
        stations = parseConfiguration(text, "fuzz.toml");
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
        return 0;
    }
    const ConfigLookup lookup{"fuzz.toml", true};
    const std::string shown = configurationText(Configuration{stations, "fuzz.toml"}, lookup);
    try {
        require(sameStations(parseConfiguration(shown, "shown.toml"), stations));
    } catch (const UsageError&) {
        require(false);  // what config show writes must read back
    }
    return 0;
}
