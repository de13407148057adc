// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console.hpp"

#include <cstdio>

#include "console/number_format.hpp"
#include "console/program_end.hpp"

namespace tarvelo {

namespace {

constexpr int kLastZoneStart = 57;  // a zone start after it leaves too little room: the line ends instead
constexpr int kLineWidth = 80;
constexpr int kBeepHertz = 800;
constexpr int kBeepTicks = 4;

// Place numbers shown in fatal-error reports from the screen unit.
enum ScreenPlace : std::uint16_t { badCursorRow = 1, badCursorColumn = 2, badForeground = 3, badBackground = 4 };

[[noreturn]] void illegalCall(ScreenPlace place) {
    raiseFault(ErrorCode::illegalFunctionCall, {fault_unit::screen, place});
}

}  // namespace

std::string_view errorMessage(int code) {
    switch (static_cast<ErrorCode>(code)) {
        case ErrorCode::illegalFunctionCall: return "Illegal function call";
        case ErrorCode::overflow: return "Overflow";
        case ErrorCode::divisionByZero: return "Division by zero";
        case ErrorCode::outOfStringSpace: return "Out of string space";
        case ErrorCode::deviceTimeout: return "Device Timeout";
        case ErrorCode::deviceFault: return "Device Fault";
        case ErrorCode::outOfPaper: return "Out of Paper";
        case ErrorCode::deviceUnavailable: return "Device Unavailable";
    }
    return "Unprintable error";
}

Console::Console(ConsoleDevices devices)
    : devices_(devices), printer_(devices.printer), tones_(devices.tones, devices.time, devices.plainMode) {
    screen_.setListener(&devices_.terminal);
}

Console::~Console() { screen_.setListener(nullptr); }

int Console::column(OutputChannel channel) const {
    return channel == OutputChannel::screen ? screen_.cursorColumn() : printer_.column();
}

void Console::putCharacter(OutputChannel channel, std::uint8_t code) {
    if (channel == OutputChannel::screen) {
        screen_.writeCharacter(code);
        return;
    }
    try {
        printer_.put(code);
    } catch (const PrinterWaitCancelled&) {
        endIfAskedToEnd();
    }
}

void Console::putText(OutputChannel channel, std::string_view text) {
    if (channel == OutputChannel::screen) {
        screen_.writeText(text);
        return;
    }
    for (char c : text) putCharacter(channel, static_cast<std::uint8_t>(c));
}

void Console::putBlanks(OutputChannel channel, int count) {
    if (channel == OutputChannel::screen) {
        screen_.writeBlanks(static_cast<std::size_t>(count));
        return;
    }
    for (int i = 0; i < count; ++i) putCharacter(channel, ' ');
}

void Console::endLine(OutputChannel channel) {
    if (channel == OutputChannel::screen) {
        screen_.endLine();
        return;
    }
    try {
        printer_.endLine();
    } catch (const PrinterWaitCancelled&) {
        endIfAskedToEnd();
    }
}

void Console::printLine(OutputChannel channel, std::string_view text) {
    printItem(channel, text, ItemSeparator::endOfLine);
}

void Console::printItem(OutputChannel channel, float number, ItemSeparator separator) {
    std::string text = formatNumber(number);
    text += ' ';
    printItem(channel, text, separator);
}

void Console::printItem(OutputChannel channel, std::string_view text, ItemSeparator separator) {
    const int c = column(channel);
    // An item that does not fit on what is left of the line starts a new one;
    // at column 1 it is never moved.
    if (c > 1 && static_cast<int>(text.size()) > kLineWidth + 1 - c) endLine(channel);
    putText(channel, text);
    applySeparator(channel, separator);
}

void Console::applySeparator(OutputChannel channel, ItemSeparator separator) {
    switch (separator) {
        case ItemSeparator::noSeparator: return;
        case ItemSeparator::endOfLine: endLine(channel); return;
        case ItemSeparator::nextZone: {
            const int c = column(channel);
            const int nextZoneStart = ((c - 1) / kZoneWidth + 1) * kZoneWidth + 1;
            if (nextZoneStart > kLastZoneStart) {
                endLine(channel);
            } else {
                putBlanks(channel, nextZoneStart - c);
            }
            return;
        }
    }
}

void Console::tabTo(OutputChannel channel, int n) {
    const int target = n >= 1 ? (n - 1) % kLineWidth + 1 : 1;
    const int c = column(channel);
    if (target >= c) {
        putBlanks(channel, target - c);
    } else {
        endLine(channel);
        putBlanks(channel, target - 1);
    }
}

void Console::printFormatted(OutputChannel channel, std::string_view pattern, float value) {
    // The pattern: literal characters, then a field of '#' digit positions
    // with at most one point among them, then literal characters again.
    const std::size_t fieldStart = pattern.find('#');
    if (fieldStart == std::string_view::npos) {
        putText(channel, pattern);
        return;
    }
    std::size_t fieldEnd = fieldStart;
    int integerDigits = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (; fieldEnd < pattern.size() && (pattern[fieldEnd] == '#' || (pattern[fieldEnd] == '.' && !afterPoint));
         ++fieldEnd) {
        if (pattern[fieldEnd] == '.') {
            afterPoint = true;
        } else {
            ++(afterPoint ? decimals : integerDigits);
        }
    }
    putText(channel, pattern.substr(0, fieldStart));
    putText(channel, formatFixedField(value, integerDigits, decimals));
    putText(channel, pattern.substr(fieldEnd));
}

void Console::moveCursor(int column) { moveCursor(screen_.cursorRow(), column); }

void Console::moveCursor(int row, int column) {
    if (row < 1 || row > kScreenRows) illegalCall(badCursorRow);
    if (column < 1 || column > kScreenColumns) illegalCall(badCursorColumn);
    screen_.placeCursor(row, column);
}

void Console::setColour(int foreground) { setColour(foreground, screen_.background()); }

void Console::setColour(int foreground, int background) {
    if (foreground < 0 || foreground > 31) illegalCall(badForeground);
    if (background < 0 || background > 15) illegalCall(badBackground);
    screen_.setColour(foreground, background);
}

void Console::clearScreen() { screen_.clear(); }

void Console::beep() { tones_.play(kBeepHertz, kBeepTicks); }

void Console::refusalSound() {
    tones_.play(1000, 1);
    tones_.play(500, 1);
}

void Console::shortPause() {
    devices_.terminal.present(screen_);
    if (devices_.plainMode) return;
    devices_.time.sleepUntil(devices_.time.now() + std::chrono::seconds(1));
}

void Console::writeText(std::string_view text) { putText(OutputChannel::screen, text); }

int Console::readKey(CursorShape cursor) {
    for (;;) {
        if (devices_.interrupts.takeBreak()) breakProgram();
        endIfAskedToEnd();
        const int key = devices_.terminal.readKey(screen_, cursor);
        if (key == kKeyInterrupted) continue;
        if (key == kKeyEndOfInput) breakProgram();
        return key;
    }
}

std::string fatalErrorText(const FatalFault& fault) {
    char location[16];
    std::snprintf(location, sizeof location, "%04X:%04X", static_cast<unsigned>(fault.where().unit),
                  static_cast<unsigned>(fault.where().place));
    return std::string(errorMessage(static_cast<int>(fault.code()))) + " at address " + location;
}

void Console::fatalError(const FatalFault& fault) {
    screen_.endLine();
    printLine(OutputChannel::screen, fatalErrorText(fault));
    endProgram(kExitFailure);
}

void Console::endIfAskedToEnd() {
    if (const int signalNumber = devices_.interrupts.terminationSignal()) endProgram(128 + signalNumber);
}

void Console::endProgram(int status) {
    screen_.endLine();
    tones_.stop();
    throw ProgramEnd{status};
}

void Console::breakProgram() {
    screen_.endLine();
    writeText("*Break*");
    endProgram(kExitBreak);
}

}  // namespace tarvelo
