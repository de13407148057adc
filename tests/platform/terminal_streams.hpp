// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stand-ins for a terminal's two ends in tests: a pipe for its input, and
// an output that records what reached the other end at each flush.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::platform {

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~Pipe() {
        closeWriter();
        if (readEnd >= 0) ::close(readEnd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void write(const std::string& bytes) const { ASSERT_EQ(::write(writeEnd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void closeWriter() {
        if (writeEnd >= 0) ::close(writeEnd);
        writeEnd = -1;
    }
};

// Records, at each flush, all that the stream has received so far, and
// then runs atFlush if set: something that happens once the text is out.
class FlushRecorder : public std::stringbuf {
public:
    std::vector<std::string> flushes;
    std::function<void()> atFlush;

protected:
    int sync() override {
        flushes.push_back(str());
        if (atFlush) atFlush();
        return 0;
    }
};

}  // namespace tarvelo::platform
