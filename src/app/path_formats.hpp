#pragma once
// One path's prediction for other programs: CSV with one row per UTC hour,
// and JSON. Coordinates are north and east positive, as GIS tools expect,
// and every number is the shortest decimal that reads back to the
// program's float.

#include <optional>
#include <string>

#include "dialogue/case_record.hpp"
#include "geometry/range_bearing.hpp"
#include "report/day_table.hpp"

namespace tarvelo {

struct PathPrediction {
    CaseRecord record;          // the case as the report shows it
    std::optional<float> flux;  // when the sunspot number was converted from it
    RangeBearing path;
    DayTable mufs;
};

PathPrediction predictPath(const CaseRecord& record, std::optional<float> flux);

std::string pathCsv(const PathPrediction& prediction);
std::string pathJson(const PathPrediction& prediction);

}  // namespace tarvelo
