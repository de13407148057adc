#include "report/screen_report.hpp"

#include <optional>
#include <string_view>

#include "console/number_format.hpp"
#include "dialogue/startup_values.hpp"
#include "dialogue/title_banner.hpp"
#include "geometry/range_bearing.hpp"
#include "report/chart_layout.hpp"
#include "report/day_table.hpp"
#include "report/printer_report.hpp"

namespace tarvelo {

namespace {

constexpr OutputChannel kScreen = OutputChannel::screen;
constexpr int kNormalColour = 7;
constexpr int kHighlightColour = 10;

enum ReportPlace : std::uint16_t { monthLetterPlace = 2, monthSubstringPlace = 3 };

void text(Console& console, std::string_view item, ItemSeparator separator = ItemSeparator::noSeparator) {
    console.printItem(kScreen, item, separator);
}

void number(Console& console, float value, ItemSeparator separator = ItemSeparator::noSeparator) {
    console.printItem(kScreen, value, separator);
}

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

void showHeaderLines(Console& console, const CaseRecord& record, std::string_view month) {
    console.printLine(kScreen);
    text(console, "Date: ");
    text(console, month);
    number(console, record.day, ItemSeparator::endOfLine);
    console.printLine(kScreen);

    text(console, record.transmitter.label);
    console.tabTo(kScreen, kReceiverColumn);
    text(console, record.receiver.label, ItemSeparator::endOfLine);
    text(console, "Latitude:");
    number(console, record.transmitter.latitude);
    text(console, "  Longitude:");
    number(console, record.transmitter.longitude);
    console.tabTo(kScreen, kReceiverColumn);
    text(console, "Latitude:");
    number(console, record.receiver.latitude);
    text(console, "   Longitude:");
    number(console, record.receiver.longitude, ItemSeparator::endOfLine);
    console.printLine(kScreen);

    text(console, "Sunspot Number =");
    number(console, record.sunspotNumber, ItemSeparator::endOfLine);
}

void showRangeLine(Console& console, const ReportSummary& summary) {
    text(console, "Range = ");
    number(console, summary.printedRange);
    text(console, "Statute Miles    ");
    text(console, "Bearing = ");
    number(console, summary.printedBearing);
    text(console, "Degrees", ItemSeparator::endOfLine);
}

void showAxisNumbers(Console& console) {
    for (int v = kAxisStep; v <= kAxisLast; v += kAxisStep) {
        console.setColour(kNormalColour);
        console.moveCursor(axisNumberColumn(v));
        number(console, static_cast<float>(v));
    }
}

void showTableHeading(Console& console) {
    console.setColour(kHighlightColour);
    text(console, kTableHeading);
    showAxisNumbers(console);
    console.setColour(kHighlightColour);
    // Too long for the three columns left after 55: the line-fit rule starts
    // it on a line of its own.
    text(console, kTableUnderline);
    console.setColour(kNormalColour);
    console.moveCursor(kChartZeroColumn);
    text(console, kChartScale, ItemSeparator::endOfLine);
}

void showBottomScale(Console& console) {
    console.moveCursor(kChartZeroColumn);
    text(console, kChartScale, ItemSeparator::endOfLine);
    showAxisNumbers(console);
}

}  // namespace

void showTableRow(Console& console, float muf, int label, char marker) {
    console.printFormatted(kScreen, kMufPattern, muf);
    console.tabTo(kScreen, kLabelColumn);
    number(console, static_cast<float>(label));
    console.tabTo(kScreen, kChartZeroColumn);
    text(console, "|");
    console.moveCursor(markerColumn(muf));
    console.setColour(kHighlightColour);
    text(console, std::string_view(&marker, 1), ItemSeparator::endOfLine);
    console.setColour(kNormalColour);
}

void showReport(Console& console, const CaseRecord& record) {
    const Site& tx = record.transmitter;
    const Site& rx = record.receiver;
    showTitleBanner(console);
    const std::string_view month = monthAbbreviation(record.month);
    showHeaderLines(console, record, month);

    const RangeBearing path = computeRangeBearing(tx.latitude, tx.longitude, rx.latitude, rx.longitude);
    const ReportSummary summary{month, printedWhole(path.rangeMiles), printedWhole(path.bearingDegrees)};
    console.printLine(kScreen);
    showRangeLine(console, summary);
    console.printLine(kScreen);
    showTableHeading(console);

    std::optional<PrinterReport> paper;
    if (record.hardCopy) {
        paper.emplace(console, record, summary);
        paper->printHeader();
    }

    const DayTable table = computeDayTable(modelInputs(tx, rx, record.month, record.day, record.sunspotNumber));
    for (int label = 0; label < kHoursPerDay; ++label) {
        const float muf = table[static_cast<std::size_t>(label)];
        const char marker = rowMarker(record, muf);
        showTableRow(console, muf, label, marker);
        if (paper) paper->printRow(muf, label, marker);
    }

    showBottomScale(console);
    if (paper) paper->printFooter();
}

}  // namespace tarvelo
