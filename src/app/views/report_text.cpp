#include "app/views/report_text.hpp"

#include <vector>

#include "console/console.hpp"
#include "platform/display_text.hpp"
#include "platform/tones.hpp"
#include "report/screen_report.hpp"

namespace tarvelo {

namespace {

// Keeps the rows that leave the screen as plain lines, like the plain
// terminal; the screen clearing before the report's banner starts afresh.
class LineRecorder : public Terminal {
public:
    void rowScrollingOff(const ScreenRow& row) override { lines.push_back(platform::plainRowText(row)); }
    void screenClearing(const Screen&) override { lines.clear(); }
    void present(const Screen&) override {}
    int readKey(const Screen&, CursorShape) override { return kKeyEndOfInput; }
    void close(const Screen&) override {}

    std::vector<std::string> lines;
};

// Nothing interrupts a report: it runs to its end, as in the dialogue.
class NoInterrupts : public InterruptRequests {
public:
    bool takeBreak() override { return false; }
    int terminationSignal() override { return 0; }
};

// The two banner rows and the empty line below them come before "Date:".
constexpr std::size_t kLinesBeforeDate = 3;

}  // namespace

std::string reportText(const CaseRecord& record, PrinterPort& printer) {
    LineRecorder recorder;
    platform::SilentTones tones;
    platform::SteadyTime time;
    NoInterrupts interrupts;
    Console console(ConsoleDevices{recorder, printer, tones, time, interrupts, true});
    showReport(console, record);
    const Screen& screen = console.screen();
    for (int row = 1; row <= screen.lastNonBlankRow(); ++row)
        recorder.lines.push_back(platform::plainRowText(screen.row(row)));

    std::string text;
    for (std::size_t i = kLinesBeforeDate; i < recorder.lines.size(); ++i) text += recorder.lines[i] + '\n';
    return text;
}

}  // namespace tarvelo
