#pragma once
// Requests that arrive at any moment (the break key, SIGINT, SIGTERM, SIGHUP)
// and are acted upon at the next key read. Setting them is async-signal-safe.

#include <csignal>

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
