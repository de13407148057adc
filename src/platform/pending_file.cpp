// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pending_file.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "platform/descriptor_output.hpp"

namespace tarvelo::platform {

namespace {

// A link to an unnamed file goes through its entry under /proc, which a
// system without /proc lacks.
bool canLinkUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

std::string procEntry(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Six letters or digits, different in every call.
std::string randomSuffix() {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static unsigned counter = 0;
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(::getpid() + ++counter * 37);
    }
    std::string suffix = ".";
    for (const unsigned char byte : bytes) suffix += kLetters[byte % kLetters.size()];
    return suffix;
}

}  // namespace

std::string temporaryName(std::string_view name, std::string_view suffix) {
    const std::size_t room = NAME_MAX - 1 - suffix.size();
    return "." + std::string(name.substr(0, room)) + std::string(suffix);
}

PendingFile::PendingFile(int folderFd, std::string name) : folderFd_(folderFd), name_(std::move(name)) {}

PendingFile::~PendingFile() { discard(); }

PendingFile::PendingFile(PendingFile&& other) noexcept
    : folderFd_(other.folderFd_),
      name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      temporaryName_(std::move(other.temporaryName_)) {
    other.temporaryName_.clear();
}

int PendingFile::createTemporary() {
    if (canLinkUnnamedFiles()) {
        fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return 0;
    }
    // A file system without unnamed files (or an old kernel) refuses them in
    // several ways; a hidden name works everywhere.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = temporaryName(name_, randomSuffix());
        fd_ = ::openat(folderFd_, candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            temporaryName_ = candidate;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int PendingFile::write(std::string_view bytes, mode_t mode) {
    if (const int error = createTemporary()) return error;
    if (const int error = writeAll(fd_, bytes.data(), bytes.size())) return error;
    return ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0 ? 0 : errno;
}

int PendingFile::linkUnnamed(const std::string& as) {
    return ::linkat(AT_FDCWD, procEntry(fd_).c_str(), folderFd_, as.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int PendingFile::commit(Existing existing) {
    int error = 0;
    if (!named()) {
        // A link takes a free name at once; a file that is there is replaced
        // by a rename from a name of the moment.
        error = linkUnnamed(name_);
        if (error == EEXIST && existing == Existing::replace) {
            const std::string moment = temporaryName(name_, randomSuffix());
            error = linkUnnamed(moment);
            if (error == 0 && ::renameat(folderFd_, moment.c_str(), folderFd_, name_.c_str()) != 0) {
                error = errno;
                ::unlinkat(folderFd_, moment.c_str(), 0);
            }
        }
    } else if (existing == Existing::replace) {
        error = ::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) == 0 ? 0 : errno;
        if (error == 0) temporaryName_.clear();
    } else {
        error = ::linkat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str(), 0) == 0 ? 0 : errno;
    }
    discard();
    return error;
}

void PendingFile::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporaryName_.empty()) ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

}  // namespace tarvelo::platform
