// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A planning view as computed: the path-days behind it and the options that
// decide what its outputs show.

#include <optional>
#include <vector>

#include "app/views/amateur_bands.hpp"
#include "app/views/world_map.hpp"
#include "dialogue/case_record.hpp"
#include "geometry/great_circle.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// What the options add to every hour of a prediction: the flag frequency,
// the FOT and local time.
struct HourColumns {
    std::optional<float> flag;
    bool fot = false;
    std::optional<int> utcOffsetMinutes;
    bool solarSource = false;  // the solar activity came from the published tables
};

// Ranges are worked out in statute miles; kilometres are for the reader.
inline float kilometres(float miles) { return miles * kKilometresPerMile; }

struct ViewDefinition;  // the view's entry in the table of views

struct PlanningView {
    const ViewDefinition* definition;
    Site transmitter;
    std::vector<Site> destinations;
    // The sweep's, destination by destination, each in date order; for the
    // bands view, its day by each way shown, the short path first.
    std::vector<PathDay> rows;
    std::vector<AmateurBand> bands;  // for the bands view: highest frequency first
    std::optional<float> flag;       // MHz
    bool fot = false;
    std::optional<int> utcOffsetMinutes;
    std::optional<WorldMap> map;  // the map view's points, which have no path-days
    std::string localZone;        // the system zone's name, for local time in it
};

// The destination of the view's row with that index: every destination has
// the same number of rows, one per date.
inline const Site& rowDestination(const PlanningView& view, std::size_t row) {
    return view.destinations[row / (view.rows.size() / view.destinations.size())];
}

// The bands view's rows: each band, highest frequency first, once for each
// way shown.
inline std::size_t bandRowCount(const PlanningView& view) { return view.bands.size() * view.rows.size(); }
inline const AmateurBand& bandOfRow(const PlanningView& view, std::size_t row) {
    return view.bands[row / view.rows.size()];
}
inline const PathDay& dayOfBandRow(const PlanningView& view, std::size_t row) {
    return view.rows[row % view.rows.size()];
}

}  // namespace tarvelo
