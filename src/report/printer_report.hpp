#pragma once
// The paper copy of one case's report. The screen report calls its three
// steps at fixed points of its own sequence, so that paper and screen advance
// together and a printer that fails mid-case leaves both at the same row.

#include <string_view>

#include "console/console.hpp"
#include "dialogue/case_record.hpp"

namespace tarvelo {

// What the screen report has worked out and the paper prints again.
struct ReportSummary {
    std::string_view monthAbbreviation;
    float printedRange;    // already rounded to a whole number of miles
    float printedBearing;  // already rounded to a whole number of degrees
};

class PrinterReport {
public:
    // Keeps references: the console, the case and the summary must outlive it.
    PrinterReport(Console& console, const CaseRecord& record, const ReportSummary& summary)
        : console_(console), record_(record), summary_(summary) {}

    // Title block, case lines and the table heading.
    void printHeader();
    // One table row, the marker in the same column as on the screen.
    void printRow(float muf, int label, char marker);
    // Bottom scale, axis numbers and the form feed that ends the copy.
    void printFooter();

private:
    void text(std::string_view item, ItemSeparator separator = ItemSeparator::noSeparator);
    void number(float value, ItemSeparator separator = ItemSeparator::noSeparator);
    void axisNumbers();

    Console& console_;
    const CaseRecord& record_;
    const ReportSummary& summary_;
};

}  // namespace tarvelo
