// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signal handlers and the one way this layer waits for input: a wait that a
// break or termination request cuts short, with no window in which a signal
// could slip in between the check and the wait.

#include <signal.h>

namespace tarvelo::platform {

// SIGINT asks for the break, SIGTERM and SIGHUP for the end of the program.
// Installed without SA_RESTART; a signal the parent set to be ignored (nohup,
// a background job) stays ignored.
void installRequestHandlers();

// SIGCONT: the program goes on after a stop. A stop from outside (SIGSTOP)
// gives no chance to hand the terminal back first, so the shell may have set
// its own modes meanwhile. takeContinued is true once per continue.
void installContinueHandler();
bool takeContinued();

// A reader that goes away (a printer FIFO, a pipe on standard output) gives
// the writer EPIPE, which is reported like any failed write, instead of
// SIGPIPE, which would end the program without a word.
void ignoreBrokenPipes();

// While one lives, the calling thread holds the break and termination
// signals back, and so does every thread it starts meanwhile. A program
// that serves on worker threads starts them under one, so that the signals
// reach the main thread's waitForInput and wake it, rather than a worker
// that would only set the flag.
class RequestSignalsHeld {
public:
    RequestSignalsHeld();
    ~RequestSignalsHeld();
    RequestSignalsHeld(const RequestSignalsHeld&) = delete;
    RequestSignalsHeld& operator=(const RequestSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// True while a break or termination request waits to be looked at. Reading
// it leaves the request in place.
bool requestPending();

// True once SIGTERM or SIGHUP asked the program to end.
bool terminationRequested();

// The exit status for the pending request, as a shell reports a process
// that the signal ended: 128 + the signal, 130 for the break. For a command
// that has tidied up after the request and ends.
int pendingRequestStatus();

enum class WaitResult {
    ready,        // the descriptor has input (or an end-of-file to report)
    interrupted,  // a break or termination request is pending
    signal,       // some other signal arrived (a resize, a continue after a stop)
    timeout,
    hangup,       // the other end is gone and nothing is left to read
};

// Waits until fd is readable, a request is pending, or timeoutMs passed
// (negative: no limit).
WaitResult waitForInput(int fd, int timeoutMs = -1);

}  // namespace tarvelo::platform
