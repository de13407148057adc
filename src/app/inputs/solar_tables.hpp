// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The published tables of the solar cycle, month by month, and the month a
// prediction takes its solar activity from.
//
// The value used is the month's smoothed 10.7 cm flux: the model's own
// conversion turns it into the sunspot number on the scale the model
// follows, which today's published sunspot numbers no longer are.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/path_day.hpp"

namespace tarvelo {

// "predicted" or "observed".
std::string_view solarSourceName(SolarSource source);

// "2027-03".
std::string yearMonthText(YearMonth month);

struct MonthlyFlux {
    YearMonth month;
    float flux;
};

// One file's table: the months whose smoothed flux is known, in time order.
struct SolarTable {
    std::string name;  // how messages call the file: the option or key and the file's name
    SolarSource source;
    std::vector<MonthlyFlux> months;
};

// The month whose value a prediction for that month of the year takes: the
// given year's; without one, the nearest such month from today on, so that
// a month already past this year means next year's.
YearMonth solarMonth(int month, std::optional<int> year, YearMonth today);

// At most one table of each kind; raises a UsageError for two of one kind.
void checkSolarTables(const std::vector<SolarTable>& tables);

// The month's activity from the tables, the observed value first where both
// have the month. Raises a UsageError for a month that no table has, naming
// the months they cover, and for a flux that the conversion does not take.
// A flux above 245 is taken with the dialogue's warning, written to warnings.
SolarActivity publishedSolarActivity(const std::vector<SolarTable>& tables, YearMonth month,
                                     std::ostream& warnings);

}  // namespace tarvelo
