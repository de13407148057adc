// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines that the screen report and its paper copy share: the case's
// header, the range and bearing, the table heading, the rows and the bottom
// scale. Both channels lay them out with the same text rules; they differ
// in colours, which only the screen has, in how a chart column is reached
// (the screen moves its cursor there, the paper tabs to it) and in the
// spacing of a few header labels.

#include <string_view>

#include "console/console.hpp"
#include "dialogue/case_record.hpp"

namespace tarvelo {

// What the screen report has worked out and the paper prints again.
struct ReportSummary {
    std::string_view monthAbbreviation;
    float printedRange;    // already rounded to a whole number of miles
    float printedBearing;  // already rounded to a whole number of degrees
    std::string_view pathNote{};  // a line under the range line; none when empty
};

// The header labels whose spacing differs between screen and paper.
struct HeaderLabels {
    std::string_view transmitterLongitude;
    std::string_view receiverLongitude;
    std::string_view sunspotNumber;
};

// One channel of the console as the report writes on it.
class ReportChannel {
public:
    ReportChannel(Console& console, OutputChannel channel) : console_(console), channel_(channel) {}

    void text(std::string_view item, ItemSeparator separator = ItemSeparator::noSeparator) {
        console_.printItem(channel_, item, separator);
    }
    void number(float value, ItemSeparator separator = ItemSeparator::noSeparator) {
        console_.printItem(channel_, value, separator);
    }
    void emptyLine() { console_.printLine(channel_); }
    void tabTo(int column) { console_.tabTo(channel_, column); }
    // A column of the chart: the screen's cursor moves there over what the
    // row holds, the paper is tabbed to it.
    void moveTo(int column);
    // Only the screen has colours.
    void setColour(int foreground);
    void formatted(std::string_view pattern, float value) { console_.printFormatted(channel_, pattern, value); }

private:
    Console& console_;
    OutputChannel channel_;
};

// The date, the two sites and the sunspot number, from a blank line on.
void writeCaseHeader(ReportChannel& out, const CaseRecord& record, std::string_view month,
                     const HeaderLabels& labels);
// The range and bearing, and the path's note under them when it has one.
void writeRangeLine(ReportChannel& out, const ReportSummary& summary);
// The column headings with the axis numbers, and the scale under them.
void writeTableHeading(ReportChannel& out);
// The MUF field, the UTC label, the axis bar and the marker; the line is
// ended, in the normal colour again.
void writeTableRow(ReportChannel& out, float muf, int label, char marker);
// The scale under the rows and its axis numbers, that line not ended.
void writeBottomScale(ReportChannel& out);

}  // namespace tarvelo
