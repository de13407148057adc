#include "platform/plain_terminal.hpp"

#include <unistd.h>

#include <cerrno>

#include "console/key_codes.hpp"
#include "platform/display_text.hpp"
#include "platform/signals.hpp"

namespace tarvelo::platform {

void PlainTerminal::rowScrollingOff(const ScreenRow& row) { out_ << plainRowText(row) << '\n'; }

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

int PlainTerminal::readKey(const Screen&, CursorShape) {
    // Once the transcript cannot be written nobody sees the dialogue: end it
    // as the end of input would, and leave the failure to be reported.
    if (!out_.flush()) return kKeyEndOfInput;
    for (;;) {
        if (endOfInput_) return kKeyEndOfInput;
        const WaitResult wait = waitForInput(inputFd_);
        if (wait == WaitResult::interrupted) return kKeyInterrupted;
        if (wait == WaitResult::signal || wait == WaitResult::timeout) continue;

        unsigned char byte = 0;
        const ssize_t n = ::read(inputFd_, &byte, 1);
        if (n < 0) {
            if (errno == EINTR) {
                if (requestPending()) return kKeyInterrupted;
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
            endOfInput_ = true;  // EIO and the like: the input is gone for good
            continue;
        }
        if (n == 0) {
            endOfInput_ = true;
            continue;
        }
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
}

}  // namespace tarvelo::platform
