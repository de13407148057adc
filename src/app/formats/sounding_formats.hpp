// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `verify` for other programs: CSV with one row per station, date and UTC
// hour, and JSON with the rows, the figures, the fits and the nowcasts'
// comparisons. Numbers are the shortest decimals that read back to the
// program's values; coordinates are north and east positive.

#include <string>

#include "app/views/sounding_view.hpp"

namespace tarvelo {

std::string soundingCsv(const SoundingReport& report);
std::string soundingJson(const SoundingReport& report);

}  // namespace tarvelo
