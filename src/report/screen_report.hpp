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

}  // namespace tarvelo
