// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The space-weather service's JSON tables of the solar cycle, told apart by
// their fields: the predicted cycle (an array of objects with "time-tag"
// "YYYY-MM" and "predicted_f10.7") and the observed cycle's indices (with
// "time-tag" and "smoothed_f10.7"). Either writes -1 for a value not yet
// known; such a month is left out of the table.

#include <string>
#include <string_view>

#include "app/inputs/solar_tables.hpp"

namespace tarvelo {

// Raises a UsageError that begins with name for text that is not such a
// table, for an entry without a time-tag or a flux, for a negative flux
// other than -1, and for a month given twice.
SolarTable readSolarTable(std::string_view text, const std::string& name);

}  // namespace tarvelo
