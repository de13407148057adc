// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer: a parallel port (/dev/lp0 by default), a USB printer, or any
// file or device named by TARVELO_PRINTER. Bytes go out one at a time, each
// written or its failure reported, as the printer channel expects.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "console/devices.hpp"

namespace tarvelo::platform {

enum class PrinterKind {
    parallelPort,  // the lp driver: status lines readable, busy meaningful
    usbPrinter,    // usblp: paper, select and error only
    plain,         // a regular file, a FIFO or another character device
};

// Where the printed copy goes, and whether a file may be created there.
struct PrinterTarget {
    std::string path;
    // Only a file the user named, and never in the device directory: a
    // missing device must be reported, not stood in for by a regular file.
    bool mayCreate = false;
};

// The path named by the user (TARVELO_PRINTER) when there is one and it is not
// empty, else the default device.
PrinterTarget choosePrinter(const char* named, const std::string& defaultDevice = "/dev/lp0",
                            const std::string& deviceDirectory = "/dev");

// What an open() failure means for the program: a printer that is not
// there (absent, not permitted, busy, a directory) is unavailable.
PrinterStatus statusFromOpenError(int error);
// What a write() failure means: paper out for a full disk or port, a fault
// otherwise.
PrinterStatus statusFromWriteError(int error);
// The port's status lines (LPGETSTATUS): paper out before a fault; a printer
// that reports an error or is not selected is at fault. Busy is left to the
// write deadline, since USB printers do not report it.
PrinterStatus statusFromPortBits(int statusBits);

class DevicePrinter : public PrinterPort {
public:
    // stopRequested, when given, is asked while the printer is waited for: true
    // cuts the wait short with PrinterStatus::cancelled.
    explicit DevicePrinter(PrinterTarget target, std::function<bool()> stopRequested = {},
                           std::chrono::milliseconds deadline = std::chrono::seconds(5))
        : target_(std::move(target)), stopRequested_(std::move(stopRequested)), deadline_(deadline) {}
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    PrinterStatus send(std::uint8_t byte) override;

private:
    PrinterStatus open();

    PrinterTarget target_;
    std::function<bool()> stopRequested_;
    std::chrono::milliseconds deadline_;
    int fd_ = -1;
    PrinterKind kind_ = PrinterKind::plain;
    bool opened_ = false;
    PrinterStatus openStatus_ = PrinterStatus::ready;
};

// Sends the reset signal to a parallel port at the path, when the path is
// one and can be opened. Files and USB printers are left alone.
void resetParallelPort(const std::string& path);

}  // namespace tarvelo::platform
