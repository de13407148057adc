// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plain_terminal.hpp"

#include <unistd.h>

#include <cerrno>

#include "console/key_codes.hpp"
#include "platform/display_text.hpp"
#include "platform/signals.hpp"

namespace tarvelo::platform {

void PlainTerminal::rowScrollingOff(const ScreenRow& row) { writePlainLine(out_, row); }

void PlainTerminal::screenClearing(const Screen& screen) { writePage(screen); }

void PlainTerminal::writePage(const Screen& screen) {
    writeScreenLines(out_, screen);
    out_ << '\f' << '\n';
}

void PlainTerminal::present(const Screen&) {
    // Nothing is shown before it leaves the screen; only make what has left
    // it visible to a reader at the other end of a pipe.
    out_.flush();
}

int PlainTerminal::nextByte() {
    for (;;) {
        // A break is looked for at every key, buffered or not, as the
        // console expects.
        if (requestPending()) return kKeyInterrupted;
        if (next_ < filled_) return input_[next_++];
        if (endOfInput_) return kKeyEndOfInput;
        // About to wait: whatever the transcript holds must reach the reader
        // first, who may be waiting for it before answering.
        if (!out_.flush()) return kKeyEndOfInput;
        const WaitResult wait = waitForInput(inputFd_);
        if (wait == WaitResult::interrupted) return kKeyInterrupted;
        if (wait == WaitResult::signal && takeContinued()) continued();
        if (wait == WaitResult::signal || wait == WaitResult::timeout) continue;
        const ssize_t n = ::read(inputFd_, input_.data(), input_.size());
        if (n > 0) {
            next_ = 0;
            filled_ = static_cast<std::size_t>(n);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            endOfInput_ = true;  // EIO and the like: the input is gone for good
        }
    }
}

int PlainTerminal::readKey(const Screen&, CursorShape) {
    for (;;) {
        // Once the transcript cannot be written nobody sees the dialogue: end
        // it as the end of input would, and leave the failure to be reported.
        if (!out_) return kKeyEndOfInput;
        const int byte = nextByte();
        if (byte < 0) return byte;
        const bool afterCarriageReturn = swallowLineFeed_;
        swallowLineFeed_ = false;
        if (byte == '\n' && afterCarriageReturn) continue;
        if (byte == '\r') {
            // Answer at once; waiting to see whether an LF follows would
            // stall a driver that sends CR alone.
            swallowLineFeed_ = true;
            return key::enter;
        }
        if (byte == '\n') return key::enter;
        return byte;
    }
}

void PlainTerminal::close(const Screen& screen) {
    if (closed_) return;
    closed_ = true;
    writePage(screen);
    out_.flush();
    // Give back what was read ahead and not used, so that whoever reads the
    // input next starts where the program stopped. Only a file can take it
    // back; from a pipe it is gone.
    if (next_ < filled_) ::lseek(inputFd_, -static_cast<off_t>(filled_ - next_), SEEK_CUR);
}

}  // namespace tarvelo::platform
