#pragma once
// A fake machine that keeps every report line with its colours, also the
// lines that scrolled off the top, and the cases the report tests share.

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "dialogue/case_record.hpp"
#include "geometry/angle_constants.hpp"
#include "model/path_muf.hpp"
#include "support/fake_devices.hpp"

namespace tarvelo::testing {

class RecordingTerminal : public FakeTerminal {
public:
    void rowScrollingOff(const ScreenRow& row) override {
        FakeTerminal::rowScrollingOff(row);
        scrolledOff.push_back(row);
    }
    void screenClearing(const Screen& screen) override {
        FakeTerminal::screenClearing(screen);
        scrolledOff.clear();
    }
    std::vector<ScreenRow> scrolledOff;  // since the last clear
};

struct ReportMachine {
    ReportMachine() : tones(time), console(ConsoleDevices{terminal, printer, tones, time, true}) {}

    // Every line since the last clear, down to the cursor's row: index 0 is line 1.
    std::vector<ScreenRow> lines() const {
        std::vector<ScreenRow> all = terminal.scrolledOff;
        const Screen& screen = console.screen();
        const int last = std::max(screen.lastNonBlankRow(), screen.cursorRow());
        for (int r = 1; r <= last; ++r) all.push_back(screen.row(r));
        return all;
    }
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> texts;
        for (const ScreenRow& row : lines()) texts.push_back(tarvelo::rowText(row));
        return texts;
    }
    // The printer's bytes cut at each carriage return and line feed.
    std::vector<std::string> paperLines() const {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = printer.bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            result.push_back(printer.bytes.substr(start, end - start));
        if (start < printer.bytes.size()) result.push_back(printer.bytes.substr(start));
        return result;
    }

    RecordingTerminal terminal;
    FakePrinter printer;
    FakeTime time;
    FakeTones tones;
    Console console;
};

// From the home station to 38 N, 75 W on 21 June at sunspot number 100.
inline CaseRecord workedCase() {
    CaseRecord record;
    record.transmitter = {"From Minneapolis", 45.08f, 93.42f};
    record.receiver = {"To E.Coast USA (Wash.D.C.) ", 38.0f, 75.0f};
    record.month = 6.0f;
    record.day = 21.0f;
    record.sunspotNumber = 100.0f;
    return record;
}

inline PathMufInputs modelInputs(const CaseRecord& record) {
    return {record.transmitter.latitude * kDegreeFactor,
            record.transmitter.longitude * kDegreeFactor,
            record.receiver.latitude * kDegreeFactor,
            record.receiver.longitude * kDegreeFactor,
            record.month,
            record.day,
            record.sunspotNumber};
}

// The model's hour for the table row of the given UTC label.
inline float hourOfRow(int label) { return static_cast<float>(label == 0 ? 23 : label - 1); }

// A table row as text: the MUF field, the label, the bar and the marker.
inline std::string rowText(const std::string& field, int label, int markerColumn, char marker) {
    std::string text = std::string(4 + std::max(0, 4 - static_cast<int>(field.size())), ' ') + field;
    text += std::string(14 - text.size(), ' ') + " " + std::to_string(label);
    text += std::string(19 - text.size(), ' ') + "|";
    text += std::string(markerColumn - 1 - text.size(), ' ') + marker;
    return text;
}

// The scale from column 20, as on screen and paper.
inline std::string scaleLine() { return std::string(19, ' ') + "|====|====|====|====|====|====|====|====|====|====|====|="; }

// The axis numbers 5 to 55 after the given start, each number's digits from
// the column of its bar; trailing blanks removed.
inline std::string axisLine(const std::string& start) {
    std::string line = start + std::string(80 - start.size(), ' ');
    for (int v = 5; v <= 55; v += 5) line.replace(v + 19, std::to_string(v).size(), std::to_string(v));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace tarvelo::testing
