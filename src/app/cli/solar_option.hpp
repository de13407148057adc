// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The solar activity of a command: --ssn or --sfi for every date, or the
// published solar cycle tables of --solar (or of the configuration's [solar]
// files) for each date's month.

#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/command.hpp"
#include "app/inputs/solar_tables.hpp"

namespace tarvelo {

struct SolarChoice {
    std::optional<SolarActivity> value;  // --ssn or --sfi
    std::vector<SolarTable> tables;      // otherwise
};

// Reads the tables named; raises a UsageError when none of the options is
// given and the configuration gives no solar activity, when two are given,
// and for a file that is no such table.
SolarChoice resolveSolarChoice(const CommonOptions& options, const CommandContext& context, std::ostream& warnings);

// The tables of the configuration's [solar] files, read now.
std::vector<SolarTable> configuredSolarTables(const CommandContext& context);

// The configuration's [solar] ssn or sfi as the activity every command and
// the page take when given none; nothing when it gives neither. A flux above
// 245 is taken with the dialogue's warning, written to warnings.
std::optional<SolarActivity> configuredSolarActivity(const CommandContext& context, std::ostream& warnings);

// The activity on dates of these months, one for each: of the given year,
// or without one of the next such month from today. Each warning is
// written once, however many dates it concerns.
std::vector<SolarActivity> solarActivityIn(const SolarChoice& choice, const std::vector<int>& months,
                                           std::optional<int> year, const CommandContext& context,
                                           std::ostream& warnings);

}  // namespace tarvelo
