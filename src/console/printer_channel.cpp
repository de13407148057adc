// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/printer_channel.hpp"

#include "base/fault.hpp"

namespace tarvelo {

namespace {
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr int kLineWidth = 80;

ErrorCode errorFor(PrinterStatus status) {
    switch (status) {
        case PrinterStatus::timeout: return ErrorCode::deviceTimeout;
        case PrinterStatus::outOfPaper: return ErrorCode::outOfPaper;
        case PrinterStatus::unavailable: return ErrorCode::deviceUnavailable;
        case PrinterStatus::fault:
        case PrinterStatus::cancelled:
        case PrinterStatus::ready: break;
    }
    return ErrorCode::deviceFault;
}
}  // namespace

void PrinterChannel::send(std::uint8_t byte) {
    const PrinterStatus status = port_.send(byte);
    if (status == PrinterStatus::cancelled) throw PrinterWaitCancelled{};
    // The place is the print column at which the printer failed.
    if (status != PrinterStatus::ready)
        raiseFault(errorFor(status), {fault_unit::printer, static_cast<std::uint16_t>(column_)});
}

void PrinterChannel::endLine() {
    send(kCarriageReturn);
    send(kLineFeed);
    column_ = 1;
}

void PrinterChannel::put(std::uint8_t code) {
    if (code == kCarriageReturn) {
        endLine();
        return;
    }
    send(code);
    if (code < 32) return;
    if (column_ == kLineWidth) {
        endLine();
    } else {
        ++column_;
    }
}

}  // namespace tarvelo
