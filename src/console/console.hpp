// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program shows anything: text and numbers on the screen and
// the printer, laid out by the print-zone, tab and line-fit rules; the
// cursor, colours and clearing; the beeper; and the fatal-error report.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/devices.hpp"
#include "base/fault.hpp"
#include "console/printer_channel.hpp"
#include "console/screen.hpp"
#include "console/tone_queue.hpp"

namespace tarvelo {

enum class OutputChannel { screen, printer };
// Columns in a print zone: an item followed by nextZone leaves the cursor at
// the next zone's first column, 15, 29, ...
inline constexpr int kZoneWidth = 14;
enum class ItemSeparator { nextZone, noSeparator, endOfLine };

struct ConsoleDevices {
    Terminal& terminal;
    PrinterPort& printer;
    ToneDevice& tones;
    TimeSource& time;
    InterruptRequests& interrupts;
    // Plain mode: no pauses and no tones, so scripts run at full speed.
    bool plainMode = true;
};

class Console {
public:
    explicit Console(ConsoleDevices devices);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // A number item: its text (sign position and digits) and one blank.
    void printItem(OutputChannel channel, float number, ItemSeparator separator);
    // A text item, printed as it stands.
    void printItem(OutputChannel channel, std::string_view text, ItemSeparator separator);
    // Ends the current line of the channel.
    void endLine(OutputChannel channel);
    // A text item and the line end; without a text, an empty line.
    void printLine(OutputChannel channel, std::string_view text = "");
    void tabTo(OutputChannel channel, int column);
    // The pattern's literal characters and the value in its numeric field
    // ("    ##.#" is the one the program uses).
    void printFormatted(OutputChannel channel, std::string_view pattern, float value);

    void moveCursor(int column);  // on the current row
    void moveCursor(int row, int column);
    void setColour(int foreground);
    void setColour(int foreground, int background);
    void clearScreen();
    void beep();
    // Two short tones that tell the typist a key was refused.
    void refusalSound();
    // Makes the screen visible, then waits about a second (not in plain mode).
    void shortPause();

    // Writes the prompt or typed text at the cursor with no line-fit test.
    void writeText(std::string_view text);
    // Shows the screen with the cursor and waits for a key (codes as in devices.hpp).
    int readKey(CursorShape cursor);

    [[noreturn]] void fatalError(const FatalFault& fault);
    [[noreturn]] void endProgram(int status);
    // Ends the program with 128 + N once signal N asked it to end.
    void endIfAskedToEnd();
    // The break: "*Break*" at the start of the next row, then the end.
    [[noreturn]] void breakProgram();

    // The channel's current column (1 to 80).
    int column(OutputChannel channel) const;
    const Screen& screen() const { return screen_; }
    Screen& screen() { return screen_; }

private:
    void putCharacter(OutputChannel channel, std::uint8_t code);
    void putText(OutputChannel channel, std::string_view text);
    // count blanks.
    void putBlanks(OutputChannel channel, int count);
    void applySeparator(OutputChannel channel, ItemSeparator separator);

    ConsoleDevices devices_;
    Screen screen_;
    PrinterChannel printer_;
    ToneQueue tones_;
};

// The error message for a code, "Unprintable error" for one the table lacks.
std::string_view errorMessage(int code);
// The fatal-error report's line: the message, " at address " and the place.
std::string fatalErrorText(const FatalFault& fault);

}  // namespace tarvelo
