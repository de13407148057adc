// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen report of a case as text, drawn by the report itself on a
// screen kept in memory: what plain mode shows from the "Date:" line to the
// bottom axis numbers, line for line.

#include <string>

#include "console/devices.hpp"
#include "dialogue/case_record.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {

// The printer receives the paper copy when the case asks for one. A fault of
// the printer or of the model is raised as the FatalFault of the dialogue.
std::string reportText(const CaseRecord& record, PrinterPort& printer);
// The same report of the path given, the long path for one.
std::string reportText(const CaseRecord& record, const ReportPath& path, PrinterPort& printer);

}  // namespace tarvelo
