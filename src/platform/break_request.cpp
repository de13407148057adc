// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/break_request.hpp"

namespace tarvelo::interrupts {
namespace {
volatile std::sig_atomic_t breakRequested = 0;
volatile std::sig_atomic_t terminationRequested = 0;
}  // namespace

void requestBreak() noexcept { breakRequested = 1; }

bool takeBreak() noexcept {
    if (breakRequested == 0) return false;
    breakRequested = 0;
    return true;
}

bool breakPending() noexcept { return breakRequested != 0; }

void requestTermination(int signalNumber) noexcept { terminationRequested = signalNumber; }

int terminationSignal() noexcept { return terminationRequested; }

void reset() noexcept {
    breakRequested = 0;
    terminationRequested = 0;
}

}  // namespace tarvelo::interrupts
