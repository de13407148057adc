// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console with no display, keyboard or speaker: what is drawn on it is
// kept as the screen's rows, for a text of what the screen would have shown.
// Only a paper copy needs a device, the printer given with its clock.

#include <vector>

#include "console/console.hpp"
#include "console/devices.hpp"

namespace tarvelo {

class HeadlessConsole {
public:
    HeadlessConsole(PrinterPort& printer, TimeSource& printerTime);
    HeadlessConsole(const HeadlessConsole&) = delete;
    HeadlessConsole& operator=(const HeadlessConsole&) = delete;

    Console& console() { return console_; }

    // The rows drawn since the screen was last cleared, top to bottom: those
    // that scrolled off it, then the screen's own down to its last row that
    // is not blank.
    std::vector<ScreenRow> rows() const;

private:
    // Keeps the rows that leave the screen; clearing the screen starts afresh.
    class RowRecorder : public Terminal {
    public:
        void rowScrollingOff(const ScreenRow& row) override { rows.push_back(row); }
        void screenClearing(const Screen&) override { rows.clear(); }
        void present(const Screen&) override {}
        int readKey(const Screen&, CursorShape) override { return kKeyEndOfInput; }
        void close(const Screen&) override {}

        std::vector<ScreenRow> rows;
    };
    class Silence : public ToneDevice {
    public:
        void startTone(int, std::chrono::milliseconds) override {}
        void stopTone() override {}
    };
    // Nothing interrupts a headless drawing: it runs to its end.
    class NoInterrupts : public InterruptRequests {
    public:
        bool takeBreak() override { return false; }
        int terminationSignal() override { return 0; }
    };

    RowRecorder recorder_;
    Silence tones_;
    NoInterrupts interrupts_;
    Console console_;
};

}  // namespace tarvelo
