// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The requests the signal handlers set at any moment (SIGINT asks for the
// break; SIGTERM and SIGHUP ask for the end), kept until the console looks
// at them at its next key read. Setting them is async-signal-safe.

#include <csignal>

#include "console/devices.hpp"

namespace tarvelo::interrupts {

void requestBreak() noexcept;
// True once per request: reading it consumes it.
bool takeBreak() noexcept;
// Whether a break is waiting, leaving it for takeBreak.
bool breakPending() noexcept;

void requestTermination(int signalNumber) noexcept;
// The signal that asked the program to end, 0 when none did.
int terminationSignal() noexcept;

// Clears both requests (tests).
void reset() noexcept;

}  // namespace tarvelo::interrupts

namespace tarvelo::platform {

// The requests above, as the console reads them.
class SignalRequests final : public InterruptRequests {
public:
    bool takeBreak() override { return interrupts::takeBreak(); }
    int terminationSignal() override { return interrupts::terminationSignal(); }
};

}  // namespace tarvelo::platform
