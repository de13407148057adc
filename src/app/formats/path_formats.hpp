#pragma once
// `path`'s prediction for other programs: CSV with one row per UTC hour, and
// one JSON object.

#include <string>

#include "app/views/planning_view.hpp"
#include "dialogue/case_record.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// `path` for other programs: its one path-day, between the sites named.
std::string pathCsv(const PathDay& day, const HourColumns& columns);
std::string pathJson(const PathDay& day, const Site& from, const Site& to, const HourColumns& columns);

}  // namespace tarvelo
