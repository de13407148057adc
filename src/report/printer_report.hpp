// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paper copy of one case's report. The screen report calls its three
// steps at fixed points of its own sequence, so that paper and screen advance
// together and a printer that fails mid-case leaves both at the same row.

#include "console/console.hpp"
#include "dialogue/case_record.hpp"
#include "report/report_lines.hpp"

namespace tarvelo {

class PrinterReport {
public:
    // Keeps references: the console, the case and the summary must outlive it.
    PrinterReport(Console& console, const CaseRecord& record, const ReportSummary& summary)
        : paper_(console, OutputChannel::printer), record_(record), summary_(summary) {}

    // Title block, case lines and the table heading.
    void printHeader();
    // One table row, the marker in the same column as on the screen.
    void printRow(float muf, int label, char marker);
    // Bottom scale, axis numbers and the form feed that ends the copy.
    void printFooter();

private:
    ReportChannel paper_;
    const CaseRecord& record_;
    const ReportSummary& summary_;
};

}  // namespace tarvelo
