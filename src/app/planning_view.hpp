#pragma once
// A planning view as computed: the sweep of hourly MUFs behind it and the
// options that decide what its outputs show.

#include <optional>
#include <vector>

#include "app/amateur_bands.hpp"
#include "app/sweep.hpp"

namespace tarvelo {

// bands: one path and day, by amateur band; sheet: one day to many
// destinations; month: one path, every day of a month; year: one path,
// one day of each month.
enum class ViewKind { bands, sheet, month, year };

struct PlanningView {
    ViewKind kind;
    Sweep sweep;
    std::vector<AmateurBand> bands;  // for the bands view: highest frequency first
    std::optional<float> flux;       // when the sunspot number was converted from it
    std::optional<float> flag;       // MHz
    bool fot = false;
    std::optional<int> utcOffsetMinutes;
};

}  // namespace tarvelo
