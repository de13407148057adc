// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvelo::platform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file system that holds every unnamed pipe, which a pipe of our own shows.
bool isUnnamedPipe(const struct stat& file) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    struct stat pipe {};
    const bool found = ::fstat(ends[0], &pipe) == 0;
    ::close(ends[0]);
    ::close(ends[1]);
    return found && S_ISFIFO(file.st_mode) && pipe.st_dev == file.st_dev;
}

bool isStandardInput(const struct stat& file) {
    struct stat input {};
    return ::fstat(STDIN_FILENO, &input) == 0 && sameFile(input, file);
}

bool readable(const struct stat& file) {
    return S_ISREG(file.st_mode) || isStandardInput(file) || isUnnamedPipe(file);
}

InputFile refused(InputRefusal refusal, int error = 0) { return InputFile{refusal, error, false, {}}; }

// Reads to the end, or one byte past the limit.
InputFile readAll(int fd, std::size_t limit) {
    InputFile result;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return result;
        if (n < 0) {
            if (errno == EINTR) continue;
            return refused(InputRefusal::system, errno);
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
        if (result.text.size() > limit) return refused(InputRefusal::tooLarge);
    }
}

}  // namespace

InputFile readInputFile(const std::string& path, std::size_t limit) {
    // Not blocking, so that opening a named pipe does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused(InputRefusal::system, errno);
    struct stat file {};
    InputFile result;
    if (::fstat(fd, &file) != 0) {
        result = refused(InputRefusal::system, errno);
    } else if (!readable(file)) {
        result = refused(InputRefusal::notAFile);
        result.folder = S_ISDIR(file.st_mode);
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result = readAll(fd, limit);
    }
    ::close(fd);
    return result;
}

}  // namespace tarvelo::platform
