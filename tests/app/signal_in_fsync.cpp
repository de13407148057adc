// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program by hostile_input_test.sh: the first fsync sends
// the signal named by TARVELO_TEST_FSYNC_SIGNAL to the process itself, as a
// Ctrl+C or a kill would arrive while a large file is flushed to disk; and
// with TARVELO_TEST_NO_TMPFILE set, unnamed temporary files are refused as a
// file system without them refuses them; and with TARVELO_TEST_FULL_FOLDER
// set, a link that would add a name to a folder fails as on a full disk,
// while one to a name that is there still finds it taken, so that a file
// that is replaced keeps its old text only if it is replaced in one step.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool refusesUnnamed(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("TARVELO_TEST_NO_TMPFILE") != nullptr;
}

bool addsName(int dirfd, const char* path) {
    struct stat entry {};
    return ::fstatat(dirfd, path, &entry, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

}  // namespace

extern "C" {

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
    if (std::getenv("TARVELO_TEST_FULL_FOLDER") != nullptr && addsName(newdirfd, newpath)) {
        errno = ENOSPC;
        return -1;
    }
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(olddirfd, oldpath, newdirfd, newpath,
                                                                        flags);
}

int fsync(int fd) {
    static bool sent = false;
    if (const char* signal = std::getenv("TARVELO_TEST_FSYNC_SIGNAL"); signal != nullptr && !sent) {
        sent = true;
        ::kill(::getpid(), std::atoi(signal));
    }
    return next<int (*)(int)>("fsync")(fd);
}

int openat(int dirfd, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const auto mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
    va_end(arguments);
    if (refusesUnnamed(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(int, const char*, int, mode_t)>("openat")(dirfd, path, flags, mode);
}

}
