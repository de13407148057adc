// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal used when input or output is not a terminal: a byte-exact,
// deterministic transcript that scripts and end-to-end tests can drive.
// Keys are the input's bytes; the output is the text that leaves the screen,
// row by row as it scrolls off, and the whole screen at each clearing and at
// the end, closed by a form-feed line. No colours, cursor or tones.

#include <array>
#include <cstddef>
#include <ostream>

#include "console/devices.hpp"

namespace tarvelo::platform {

class PlainTerminal : public Terminal {
public:
    PlainTerminal(int inputFd, std::ostream& output) : inputFd_(inputFd), out_(output) {}

    void rowScrollingOff(const ScreenRow& row) override;
    void screenClearing(const Screen& screen) override;
    void present(const Screen& screen) override;
    int readKey(const Screen& screen, CursorShape cursor) override;
    void close(const Screen& screen) override;

protected:
    // The program goes on after a stop while it waits for a key.
    virtual void continued() {}

private:
    void writePage(const Screen& screen);
    // The next input byte, or kKeyEndOfInput or kKeyInterrupted.
    int nextByte();

    int inputFd_;
    std::ostream& out_;
    // Input is read in blocks and taken a byte at a time: one system call
    // for many keys, not several for each.
    std::array<unsigned char, 16 * 1024> input_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    // A CR was just returned as Return: an LF right after it belongs to it.
    bool swallowLineFeed_ = false;
    bool endOfInput_ = false;
    bool closed_ = false;
};

}  // namespace tarvelo::platform
