// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A smoothed 10.7 cm solar flux, however it was given, taken as the
// dialogue takes a typed one.

#include <optional>
#include <ostream>
#include <string>

#include "prediction/path_day.hpp"

namespace tarvelo {

// Why the conversion does not take the flux, or nothing when it does.
std::optional<std::string> fluxProblem(float flux);

// The flux and its sunspot number. A flux above 245 is taken with the
// dialogue's warning, written to warnings. The flux must be one that
// fluxProblem passes.
SolarActivity fluxActivity(float flux, std::ostream& warnings);

}  // namespace tarvelo
