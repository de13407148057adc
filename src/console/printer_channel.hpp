// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer side of the console: characters go to the port one at a time,
// unbuffered, and every failure the port reports ends the program.

#include <cstdint>

#include "console/devices.hpp"

namespace tarvelo {

// Thrown when the port stopped waiting because the program is asked to end:
// that request, not the printer, decides how the program ends.
struct PrinterWaitCancelled {};

class PrinterChannel {
public:
    explicit PrinterChannel(PrinterPort& port) : port_(port) {}

    // A carriage return is always followed by a line feed. Printing into
    // column 80 ends the line at once; control characters take no column.
    void put(std::uint8_t code);
    void endLine();
    // 1 plus the printable characters sent since the last carriage return.
    int column() const { return column_; }

private:
    void send(std::uint8_t byte);

    PrinterPort& port_;
    int column_ = 1;
};

}  // namespace tarvelo
