// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `path`'s prediction for other programs: CSV with one row per UTC hour, and
// one JSON object.

#include <optional>
#include <string>
#include <vector>

#include "app/views/planning_view.hpp"
#include "dialogue/case_record.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// `path` for other programs: the path-day of each way asked for, between
// the sites named. The CSV names each row's way when the long path is among
// them.
std::string pathCsv(const std::vector<PathDay>& days, const HourColumns& columns);
// The JSON also gives the long path's MUFs, whichever way the day goes;
// none for ends that have no long path.
std::string pathJson(const PathDay& day, const std::optional<DayTable>& longPathMufs, const Site& from, const Site& to,
                     const HourColumns& columns);

}  // namespace tarvelo
