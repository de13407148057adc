// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fake machine that keeps every report line with its colours, also the
// lines that scrolled off the top, and the cases the report tests share.

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "dialogue/case_record.hpp"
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

struct ReportMachine : BasicFakeMachine<RecordingTerminal> {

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
};

// From the home station to 38 N, 75 W on 21 June at sunspot number 100.
inline CaseRecord workedCase() {
    CaseRecord record;
    record.transmitter = {"Minneapolis", 45.08f, 93.42f};
    record.receiver = {"E.Coast USA (Wash.D.C.)", 38.0f, 75.0f};
    record.month = 6.0f;
    record.day = 21.0f;
    record.sunspotNumber = 100.0f;
    return record;
}

// The worked case's table rows, labelled 0 to 23, as screen and paper show
// them. The row labelled 0 holds the model's hour 23 (22.8 MHz), the row
// labelled 1 its hour 0 (22.5 MHz).
inline const std::vector<std::string>& workedCaseRows() {
    static const std::vector<std::string> rows = {
        "    22.8       0   |                      *",
        "    22.5       1   |                      *",
        "    22.2       2   |                     *",
        "    21.6       3   |                     *",
        "    20.8       4   |                    *",
        "    18.7       5   |                  *",
        "    16.9       6   |                *",
        "    15.3       7   |              *",
        "    14.0       8   |             *",
        "    12.8       9   |            *",
        "    12.6       10  |            *",
        "    12.8       11  |            *",
        "    14.8       12  |              *",
        "    16.4       13  |               *",
        "    17.8       14  |                 *",
        "    19.0       15  |                  *",
        "    19.9       16  |                   *",
        "    20.8       17  |                    *",
        "    21.4       18  |                    *",
        "    22.0       19  |                     *",
        "    22.4       20  |                     *",
        "    22.7       21  |                      *",
        "    22.8       22  |                      *",
        "    22.8       23  |                      *",
    };
    return rows;
}

// The bottom scale and the axis numbers under it, trailing blanks removed.
inline const std::string kScaleLine = "                   |====|====|====|====|====|====|====|====|====|====|====|=";
inline const std::string kAxisLine = "                        5    10   15   20   25   30   35   40   45   50   55";

}  // namespace tarvelo::testing
