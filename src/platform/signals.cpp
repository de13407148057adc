// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/signals.hpp"

#include <poll.h>
#include <signal.h>

#include <cerrno>

#include "console/program_end.hpp"
#include "platform/break_request.hpp"

namespace tarvelo::platform {
namespace {

constexpr int kRequestSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The signals the wait must not miss: the requests, and SIGCONT.
constexpr int kWakingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGCONT};

volatile sig_atomic_t continued = 0;

extern "C" void onBreakSignal(int) { interrupts::requestBreak(); }
extern "C" void onTerminationSignal(int signalNumber) { interrupts::requestTermination(signalNumber); }
extern "C" void onContinue(int) { continued = 1; }

sigset_t wakingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kWakingSignals) sigaddset(&set, s);
    return set;
}

// No SA_RESTART: a blocked read or wait must come back.
void interruptWith(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void installRequestHandlers() {
    for (int s : kRequestSignals) {
        struct sigaction previous {};
        if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        interruptWith(s, s == SIGINT ? onBreakSignal : onTerminationSignal);
    }
}

RequestSignalsHeld::RequestSignalsHeld() {
    sigset_t requests;
    sigemptyset(&requests);
    for (int s : kRequestSignals) sigaddset(&requests, s);
    pthread_sigmask(SIG_BLOCK, &requests, &previous_);
}

RequestSignalsHeld::~RequestSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void installContinueHandler() { interruptWith(SIGCONT, onContinue); }

bool takeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

void ignoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

bool terminationRequested() { return interrupts::terminationSignal() != 0; }

bool requestPending() { return interrupts::breakPending() || interrupts::terminationSignal() != 0; }

int pendingRequestStatus() {
    return terminationRequested() ? 128 + interrupts::terminationSignal() : kExitBreak;
}

WaitResult waitForInput(int fd, int timeoutMs) {
    // Block the waking signals while looking at the flags, and let ppoll
    // unblock them atomically: a signal that arrives after the look still
    // wakes the wait.
    const sigset_t waking = wakingSignalSet();
    sigset_t original;
    if (sigprocmask(SIG_BLOCK, &waking, &original) != 0) return WaitResult::ready;
    if (requestPending() || continued != 0) {
        sigprocmask(SIG_SETMASK, &original, nullptr);
        return requestPending() ? WaitResult::interrupted : WaitResult::signal;
    }
    sigset_t waitMask = original;
    for (int s : kWakingSignals) sigdelset(&waitMask, s);

    struct pollfd p {};
    p.fd = fd;
    p.events = POLLIN;
    struct timespec limit {};
    if (timeoutMs >= 0) {
        limit.tv_sec = timeoutMs / 1000;
        limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
    }
    const int n = ppoll(&p, 1, timeoutMs >= 0 ? &limit : nullptr, &waitMask);
    const int savedErrno = errno;
    sigprocmask(SIG_SETMASK, &original, nullptr);

    if (n < 0) {
        if (savedErrno != EINTR) return WaitResult::hangup;
        return requestPending() ? WaitResult::interrupted : WaitResult::signal;
    }
    if (n == 0) return WaitResult::timeout;
    if (p.revents & POLLIN) return WaitResult::ready;
    // POLLHUP without POLLIN: a pipe's writer or a terminal is gone.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return WaitResult::hangup;
    return WaitResult::ready;
}

}  // namespace tarvelo::platform
