// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_lines.hpp"

#include "report/chart_layout.hpp"

namespace tarvelo {

namespace {

constexpr int kNormalColour = 7;
constexpr int kHighlightColour = 10;

void writeAxisNumbers(ReportChannel& out) {
    for (int v = kAxisStep; v <= kAxisLast; v += kAxisStep) {
        out.setColour(kNormalColour);
        out.moveTo(axisNumberColumn(v));
        out.number(static_cast<float>(v));
    }
}

}  // namespace

void ReportChannel::moveTo(int column) {
    if (channel_ == OutputChannel::screen) {
        console_.moveCursor(column);
    } else {
        console_.tabTo(channel_, column);
    }
}

void ReportChannel::setColour(int foreground) {
    if (channel_ == OutputChannel::screen) console_.setColour(foreground);
}

void writeCaseHeader(ReportChannel& out, const CaseRecord& record, std::string_view month,
                     const HeaderLabels& labels) {
    out.emptyLine();
    out.text("Date: ");
    out.text(month);
    out.number(record.day, ItemSeparator::endOfLine);
    out.emptyLine();

    out.text(transmitterLabel(record.transmitter.label));
    out.tabTo(kReceiverColumn);
    out.text(receiverLabel(record), ItemSeparator::endOfLine);
    out.text("Latitude:");
    out.number(record.transmitter.latitude);
    out.text(labels.transmitterLongitude);
    out.number(record.transmitter.longitude);
    out.tabTo(kReceiverColumn);
    out.text("Latitude:");
    out.number(record.receiver.latitude);
    out.text(labels.receiverLongitude);
    out.number(record.receiver.longitude, ItemSeparator::endOfLine);
    out.emptyLine();

    out.text(labels.sunspotNumber);
    out.number(record.sunspotNumber, ItemSeparator::endOfLine);
}

void writeRangeLine(ReportChannel& out, const ReportSummary& summary) {
    out.text("Range = ");
    out.number(summary.printedRange);
    out.text("Statute Miles    ");
    out.text("Bearing = ");
    out.number(summary.printedBearing);
    out.text("Degrees", ItemSeparator::endOfLine);
    if (!summary.pathNote.empty()) out.text(summary.pathNote, ItemSeparator::endOfLine);
}

void writeTableHeading(ReportChannel& out) {
    out.setColour(kHighlightColour);
    out.text(kTableHeading);
    writeAxisNumbers(out);
    out.setColour(kHighlightColour);
    // Too long for the three columns left after 55: the line-fit rule starts
    // it on a line of its own.
    out.text(kTableUnderline);
    out.setColour(kNormalColour);
    out.moveTo(kChartZeroColumn);
    out.text(kChartScale, ItemSeparator::endOfLine);
}

void writeTableRow(ReportChannel& out, float muf, int label, char marker) {
    out.formatted(kMufPattern, muf);
    out.tabTo(kLabelColumn);
    out.number(static_cast<float>(label));
    out.tabTo(kChartZeroColumn);
    out.text("|");
    out.moveTo(markerColumn(muf));
    out.setColour(kHighlightColour);
    out.text(std::string_view(&marker, 1), ItemSeparator::endOfLine);
    out.setColour(kNormalColour);
}

void writeBottomScale(ReportChannel& out) {
    out.moveTo(kChartZeroColumn);
    out.text(kChartScale, ItemSeparator::endOfLine);
    writeAxisNumbers(out);
}

}  // namespace tarvelo
