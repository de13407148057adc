// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of one case: header lines, range and bearing, and the 24-row
// table of MUF against UTC hour with its bar chart, on the screen and, when
// asked, on the printer.

#include "console/console.hpp"
#include "dialogue/case_record.hpp"
#include "geometry/range_bearing.hpp"
#include "prediction/day_table.hpp"

namespace tarvelo {

// What the report shows of its path: the range and bearing, the MUFs by UTC
// hour label, and a line under the range line that names the path when it
// is not the short one between the case's sites.
struct ReportPath {
    RangeBearing rangeBearing;
    DayTable mufs;
    std::string_view note;
};

// Leaves the cursor after the last axis number of the bottom scale, that
// line not yet ended. Without a path given, the report is of the short path
// between the case's sites.
void showReport(Console& console, const CaseRecord& record);
void showReport(Console& console, const CaseRecord& record, const ReportPath& path);

// One table row on the screen: the MUF field, the UTC label, the axis bar and
// the marker in light green; the line is ended and the colour is light grey
// again afterwards.
void showTableRow(Console& console, float muf, int label, char marker);

}  // namespace tarvelo
