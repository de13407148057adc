#include "report/printer_report.hpp"

#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {
constexpr OutputChannel kPaper = OutputChannel::printer;
constexpr int kTitleColumn = 31;
constexpr std::string_view kFormFeed = "\f";
}  // namespace

void PrinterReport::text(std::string_view item, ItemSeparator separator) {
    console_.printItem(kPaper, item, separator);
}

void PrinterReport::number(float value, ItemSeparator separator) { console_.printItem(kPaper, value, separator); }


void PrinterReport::axisNumbers() {
    for (int v = kAxisStep; v <= kAxisLast; v += kAxisStep) {
        console_.tabTo(kPaper, axisNumberColumn(v));
        number(static_cast<float>(v));
    }
}

void PrinterReport::printHeader() {
    console_.printLine(kPaper);
    console_.tabTo(kPaper, kTitleColumn);
    text("TARVELO, Version 4.1", ItemSeparator::endOfLine);
    console_.tabTo(kPaper, kTitleColumn);
    text("====================", ItemSeparator::endOfLine);
    console_.tabTo(kPaper, kTitleColumn);
    text(" Fine Tuned by ZEKO", ItemSeparator::endOfLine);
    console_.printLine(kPaper);

    text("Date: ");
    text(summary_.monthAbbreviation);
    number(record_.day, ItemSeparator::endOfLine);
    console_.printLine(kPaper);

    text(record_.transmitter.label);
    console_.tabTo(kPaper, kReceiverColumn);
    text(record_.receiver.label, ItemSeparator::endOfLine);
    text("Latitude:");
    number(record_.transmitter.latitude);
    text(" Longitude:");
    number(record_.transmitter.longitude);
    console_.tabTo(kPaper, kReceiverColumn);
    text("Latitude:");
    number(record_.receiver.latitude);
    text(" Longitude:");
    number(record_.receiver.longitude, ItemSeparator::endOfLine);
    console_.printLine(kPaper);

    text("Sunspot Number = ");
    number(record_.sunspotNumber, ItemSeparator::endOfLine);
    console_.printLine(kPaper);

    text("Range = ");
    number(summary_.printedRange);
    text("Statute Miles    ");
    text("Bearing = ");
    number(summary_.printedBearing);
    text("Degrees", ItemSeparator::endOfLine);
    console_.printLine(kPaper);

    text(kTableHeading);
    axisNumbers();
    // Too long for the three columns left after 55: the line-fit rule starts
    // it on a line of its own.
    text(kTableUnderline);
    console_.tabTo(kPaper, kChartZeroColumn);
    text(kChartScale, ItemSeparator::endOfLine);
}

void PrinterReport::printRow(float muf, int label, char marker) {
    console_.printFormatted(kPaper, kMufPattern, muf);
    console_.tabTo(kPaper, kLabelColumn);
    number(static_cast<float>(label));
    console_.tabTo(kPaper, kChartZeroColumn);
    text("|");
    console_.tabTo(kPaper, markerColumn(muf));
    text(std::string_view(&marker, 1), ItemSeparator::endOfLine);
}

void PrinterReport::printFooter() {
    console_.tabTo(kPaper, kChartZeroColumn);
    text(kChartScale, ItemSeparator::endOfLine);
    axisNumbers();
    text(kFormFeed, ItemSeparator::endOfLine);
}

}  // namespace tarvelo
