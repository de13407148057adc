// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns and fields of an hour's prediction for other programs, shared
// by `path` and the planning views so that each means the same in every
// command. Coordinates are north and east positive, as GIS tools expect,
// and every number is the shortest decimal that reads back to the program's
// float.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/views/planning_view.hpp"
#include "dialogue/case_record.hpp"
#include "geometry/range_bearing.hpp"
#include "prediction/path_day.hpp"

namespace tarvelo {

// Floats stay floats in the JSON text, so that each number is written as
// the shortest decimal of the float itself, not of a double near it.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// "utc_hour,muf_mhz,...,bearing_deg" and the optional columns, no line end.
std::string hourlyCsvHeader(const HourColumns& columns);
// The columns after muf_mhz that stay the same through a path-day,
// written once for its 24 rows.
std::string pathDayColumns(const PathDay& day);
// One hour's row without its line end.
void appendHourCsv(std::string& csv, int hour, float muf, const std::string& dayColumns, const HourColumns& columns);

// A text column: quoted, with any quote doubled, so that commas and quotes
// in a label stay inside it.
std::string csvText(const std::string& text);

Json siteJson(const Site& site);
Json solarJson(const SolarActivity& solar);
Json dateJson(const PathDate& date);
// The long path's range and bearing, from those of a path-day of that way.
RangeBearing longPathOf(const RangeBearing& rangeBearing, PathWay way);
// Adds "range" and "bearing_deg" of the path-day's way, and "long_path".
void addRangeJson(Json& object, const RangeBearing& rangeBearing, PathWay way);

// "short" or "long": the value of the CSV column and the JSON field "path".
std::string wayName(PathWay way);
// The CSV's last column, which only a table that holds the long path has,
// so that the short path's CSV stays as it always was: its header, and a
// row's field.
inline constexpr std::string_view kWayCsvHeader = ",path";
std::string wayCsvField(PathWay way);
Json hourJson(int hour, float muf, const HourColumns& columns);

}  // namespace tarvelo
