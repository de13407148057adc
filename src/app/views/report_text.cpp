// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/report_text.hpp"

#include "console/headless_console.hpp"
#include "platform/display_text.hpp"
#include "platform/tones.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {

namespace {

// The two banner rows and the empty line below them come before "Date:".
constexpr std::size_t kRowsBeforeDate = 3;

// show(console) draws the report.
template <typename Show>
std::string reportTextOf(PrinterPort& printer, Show show) {
    platform::SteadyTime printerTime;
    HeadlessConsole headless(printer, printerTime);
    show(headless.console());
    const std::vector<ScreenRow> rows = headless.rows();
    std::string text;
    for (std::size_t i = kRowsBeforeDate; i < rows.size(); ++i) text += platform::plainRowText(rows[i]) + '\n';
    return text;
}

}  // namespace

std::string reportText(const CaseRecord& record, PrinterPort& printer) {
    return reportTextOf(printer, [&](Console& console) { showReport(console, record); });
}

std::string reportText(const CaseRecord& record, const ReportPath& path, PrinterPort& printer) {
    return reportTextOf(printer, [&](Console& console) { showReport(console, record, path); });
}

}  // namespace tarvelo
