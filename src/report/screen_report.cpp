// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/screen_report.hpp"

#include <optional>
#include <string_view>

#include "console/number_format.hpp"
#include "dialogue/startup_values.hpp"
#include "dialogue/title_banner.hpp"
#include "geometry/range_bearing.hpp"
#include "prediction/day_table.hpp"
#include "report/chart_layout.hpp"
#include "report/printer_report.hpp"
#include "report/report_lines.hpp"

namespace tarvelo {

namespace {

enum ReportPlace : std::uint16_t { monthLetterPlace = 2, monthSubstringPlace = 3 };

constexpr HeaderLabels kScreenLabels{"  Longitude:", "   Longitude:", "Sunspot Number ="};

// Three letters of the month names from letter 3 * month - 2; a fractional
// month can land between two names (2.5 gives "bMa"), and the text may come
// out shorter near its end.
std::string_view monthAbbreviation(float month) {
    const int start = toWholeNumber(3.0f * month - 2.0f, {fault_unit::report, monthLetterPlace});
    if (start < 1) raiseFault(ErrorCode::illegalFunctionCall, {fault_unit::report, monthSubstringPlace});
    const auto offset = static_cast<std::size_t>(start - 1);
    if (offset >= kMonthAbbreviations.size()) return {};
    return kMonthAbbreviations.substr(offset, 3);
}

}  // namespace

void showTableRow(Console& console, float muf, int label, char marker) {
    ReportChannel screen(console, OutputChannel::screen);
    writeTableRow(screen, muf, label, marker);
}

namespace {

// The range and the MUFs are worked out where the report reaches them, so
// that a fault of the model leaves the screen and the paper as far as they
// had come.
template <typename RangeOf, typename MufsOf>
void showReportOf(Console& console, const CaseRecord& record, RangeOf rangeOf, MufsOf mufsOf, std::string_view note) {
    ReportChannel screen(console, OutputChannel::screen);
    showTitleBanner(console);
    const std::string_view month = monthAbbreviation(record.month);
    writeCaseHeader(screen, record, month, kScreenLabels);

    const RangeBearing range = rangeOf();
    const ReportSummary summary{month, printedWhole(range.rangeMiles), printedWhole(range.bearingDegrees), note};
    screen.emptyLine();
    writeRangeLine(screen, summary);
    screen.emptyLine();
    writeTableHeading(screen);

    std::optional<PrinterReport> paper;
    if (record.hardCopy) {
        paper.emplace(console, record, summary);
        paper->printHeader();
    }

    const DayTable table = mufsOf();
    for (int label = 0; label < kHoursPerDay; ++label) {
        const float muf = table[static_cast<std::size_t>(label)];
        const char marker = rowMarker(record, muf);
        writeTableRow(screen, muf, label, marker);
        if (paper) paper->printRow(muf, label, marker);
    }

    writeBottomScale(screen);
    if (paper) paper->printFooter();
}

}  // namespace

void showReport(Console& console, const CaseRecord& record) {
    const Site& tx = record.transmitter;
    const Site& rx = record.receiver;
    showReportOf(
        console, record, [&] { return computeRangeBearing(tx.latitude, tx.longitude, rx.latitude, rx.longitude); },
        [&] {
            return computeDayTable(modelInputs({tx.latitude, tx.longitude}, {rx.latitude, rx.longitude}, record.month,
                                               record.day, record.sunspotNumber));
        },
        {});
}

void showReport(Console& console, const CaseRecord& record, const ReportPath& path) {
    showReportOf(
        console, record, [&] { return path.rangeBearing; }, [&] { return path.mufs; }, path.note);
}

}  // namespace tarvelo
