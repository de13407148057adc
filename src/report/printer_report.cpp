// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/printer_report.hpp"

namespace tarvelo {

namespace {
constexpr int kTitleColumn = 31;
constexpr std::string_view kFormFeed = "\f";
constexpr HeaderLabels kPaperLabels{" Longitude:", " Longitude:", "Sunspot Number = "};
}  // namespace

void PrinterReport::printHeader() {
    paper_.emptyLine();
    paper_.tabTo(kTitleColumn);
    paper_.text("TARVELO, Version 4.1", ItemSeparator::endOfLine);
    paper_.tabTo(kTitleColumn);
    paper_.text("====================", ItemSeparator::endOfLine);
    paper_.tabTo(kTitleColumn);
    paper_.text(" Fine Tuned by ZEKO", ItemSeparator::endOfLine);
    writeCaseHeader(paper_, record_, summary_.monthAbbreviation, kPaperLabels);
    paper_.emptyLine();
    writeRangeLine(paper_, summary_);
    paper_.emptyLine();
    writeTableHeading(paper_);
}

void PrinterReport::printRow(float muf, int label, char marker) { writeTableRow(paper_, muf, label, marker); }

void PrinterReport::printFooter() {
    writeBottomScale(paper_);
    paper_.text(kFormFeed, ItemSeparator::endOfLine);
}

}  // namespace tarvelo
