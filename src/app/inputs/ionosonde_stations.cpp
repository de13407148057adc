// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/ionosonde_stations.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "app/inputs/text_checks.hpp"

namespace tarvelo {

namespace {

// Parses the built-in station table on first use and serves it as a list or by code. readTable
// cuts the text into lines and fields, and tableNumber accepts a field only if from_chars consumes
// all of it, so a stray blank or '\r' throws std::logic_error. Both public functions share one
// static list, so the pointers found stay valid while the program runs.
float tableNumber(std::string_view text) {
    float value = 0.0f;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || stop != text.data() + text.size())
        throw std::logic_error("the ionosonde table holds a position that is no number");
    return value;
}

// The table is ours, checked by its test: "code,name,latitude,longitude"
// under a header, north and east positive.
std::vector<IonosondeStation> readTable(std::string_view text) {
    std::vector<IonosondeStation> stations;
    bool header = true;
    for (const std::string_view line : splitAt(text, '\n')) {
        // Tested before the header flag is cleared, so comments above the header are not taken for
        // it.
        if (trimmed(line).empty() || line.front() == '#') continue;
        if (std::exchange(header, false)) continue;
        const std::vector<std::string_view> fields = splitAt(line, ',');
        // Quoting is not understood: a comma inside a name would make five fields and throw.
        if (fields.size() != 4) throw std::logic_error("the ionosonde table has a line without four fields");
        stations.push_back({std::string(fields[0]), std::string(fields[1]), tableNumber(fields[2]),
                            tableNumber(fields[3])});
    }
    return stations;
}

}  // namespace

const std::vector<IonosondeStation>& ionosondeStations() {
    // Initialised once, even with several threads; if readTable throws, the next call tries again.
    static const std::vector<IonosondeStation> stations = readTable(ionosondeStationTable());
    return stations;
}

const IonosondeStation* findIonosondeStation(std::string_view code) {
    const std::vector<IonosondeStation>& stations = ionosondeStations();
    const auto found = std::find_if(stations.begin(), stations.end(),
                                    [&](const IonosondeStation& station) { return equalsIgnoringCase(station.code, code); });
    return found == stations.end() ? nullptr : &*found;
}

}  // namespace tarvelo
