// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/descriptor_output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

namespace tarvelo::platform {
namespace {

extern "C" void ignoreSignal(int) {}

// A signal that interrupts system calls (no SA_RESTART) and does nothing else,
// as the program's own request signals do.
class InterruptingSignal {
public:
    InterruptingSignal() {
        struct sigaction action {};
        action.sa_handler = ignoreSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, &previous_);
    }
    ~InterruptingSignal() { sigaction(SIGUSR1, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

std::string pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

// A reader that is slow and a writer that signals keep interrupting: every
// byte still arrives, in order.
TEST(DescriptorOutput, WritesGoOnAfterSignalsAndPartialWrites) {
    InterruptingSignal usr1;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_GT(::fcntl(fds[1], F_SETPIPE_SZ, 4096), 0);
    const std::string text = pattern(256 * 1024);

    std::atomic<bool> written = false;
    int error = -1;
    std::thread writer([&] {
        {
            DescriptorStream out(fds[1]);
            out << text << std::flush;
            error = out.error();
        }
        ::close(fds[1]);
        written = true;
    });
    const pthread_t writerThread = writer.native_handle();
    std::string received;
    char chunk[1000];
    for (;;) {
        if (!written) pthread_kill(writerThread, SIGUSR1);
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received.append(chunk, static_cast<std::size_t>(n));
    }
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text) << "the bytes arrived out of order or changed";
}

TEST(DescriptorOutput, TheFirstFailedWriteIsKeptAndTheRestDropped) {
    const int full = ::open("/dev/full", O_WRONLY);
    const int readOnly = ::open("/dev/null", O_RDONLY);
    const struct {
        int fd;
        int error;
    } cases[] = {{full, ENOSPC}, {readOnly, EBADF}};
    for (const auto& c : cases) {
        ASSERT_GE(c.fd, 0);
        DescriptorStream out(c.fd);
        EXPECT_EQ(out.error(), 0) << "nothing was written yet";
        out << "first" << std::flush;
        EXPECT_TRUE(out.fail());
        EXPECT_EQ(out.error(), c.error);
        out.clear();
        out << std::string(100 * 1024, 'x') << std::flush;
        EXPECT_EQ(out.error(), c.error) << "the first failure is the one reported";
        ::close(c.fd);
    }
}

}  // namespace
}  // namespace tarvelo::platform
