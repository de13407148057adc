#pragma once
// The report of one case: header lines, range and bearing, and the 24-row
// table of MUF against UTC hour with its bar chart, on the screen and, when
// asked, on the printer.

#include "console/console.hpp"
#include "dialogue/case_record.hpp"

namespace tarvelo {

// Leaves the cursor after the last axis number of the bottom scale, that
// line not yet ended.
void showReport(Console& console, const CaseRecord& record);

// One table row on the screen: the MUF field, the UTC label, the axis bar and
// the marker in light green; the line is ended and the colour is light grey
// again afterwards.
void showTableRow(Console& console, float muf, int label, char marker);

}  // namespace tarvelo
