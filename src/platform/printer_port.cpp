// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_port.hpp"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarvelo::platform {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr int kUsbPrinterMinors = 16;  // usblp takes minors 0-15 of the USB major

PrinterKind kindOfDevice(const struct stat& st) {
    if (!S_ISCHR(st.st_mode)) return PrinterKind::plain;
    if (major(st.st_rdev) == LP_MAJOR) return PrinterKind::parallelPort;
    if (major(st.st_rdev) == USB_CHAR_MAJOR && minor(st.st_rdev) < kUsbPrinterMinors) return PrinterKind::usbPrinter;
    return PrinterKind::plain;
}

bool acceptableFileType(mode_t mode) { return S_ISREG(mode) || S_ISCHR(mode) || S_ISFIFO(mode); }

constexpr int kLinksFollowedAtMost = 40;  // as the kernel's own limit

// Where open() would create the file: a link to a missing file does not
// exist as far as weakly_canonical is concerned, which would leave the link
// itself as the answer, yet open() creates the file the link names.
std::filesystem::path creationPath(std::filesystem::path path, std::error_code& error) {
    namespace fs = std::filesystem;
    for (int links = 0; fs::is_symlink(fs::symlink_status(path, error)); ++links) {
        if (links == kLinksFollowedAtMost) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) return {};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return fs::weakly_canonical(path, error);
}

// Whether the path lies in the directory or below it once links and ".."
// are resolved, as far as the path exists.
bool isInsideDirectory(const std::filesystem::path& path, const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path resolved = creationPath(fs::absolute(path, error), error);
    if (error) return true;  // unknown counts as inside: nothing is created
    const fs::path resolvedDirectory = fs::weakly_canonical(directory, error);
    if (error) return true;
    const auto [mismatch, rest] =
        std::mismatch(resolvedDirectory.begin(), resolvedDirectory.end(), resolved.begin(), resolved.end());
    return mismatch == resolvedDirectory.end();
}

}  // namespace

PrinterTarget choosePrinter(const char* named, const std::string& defaultDevice,
                            const std::string& deviceDirectory) {
    if (named == nullptr || named[0] == '\0') return {defaultDevice, false};
    return {named, !isInsideDirectory(named, deviceDirectory)};
}

PrinterStatus statusFromOpenError(int error) {
    switch (error) {
        case ENOENT: case ENXIO: case ENODEV: case EACCES: case EPERM: case EBUSY:
        case EISDIR: case ENOTDIR: case ELOOP: case EROFS: case ENAMETOOLONG:
            return PrinterStatus::unavailable;
        default:
            return PrinterStatus::fault;
    }
}

PrinterStatus statusFromWriteError(int error) {
    switch (error) {
        case ENOSPC: case EDQUOT:
            return PrinterStatus::outOfPaper;
        case ETIMEDOUT:
            return PrinterStatus::timeout;
        case ENODEV: case ENXIO:  // unplugged while printing
            return PrinterStatus::unavailable;
        default:
            return PrinterStatus::fault;
    }
}

PrinterStatus statusFromPortBits(int statusBits) {
    if (statusBits & LP_POUTPA) return PrinterStatus::outOfPaper;
    if (!(statusBits & LP_PERRORP)) return PrinterStatus::fault;
    if (!(statusBits & LP_PSELECD)) return PrinterStatus::fault;
    return PrinterStatus::ready;
}

DevicePrinter::~DevicePrinter() {
    if (fd_ >= 0) ::close(fd_);
}

PrinterStatus DevicePrinter::open() {
    opened_ = true;
    // Never take the printer as a controlling terminal, never block on a
    // FIFO without a reader, and accept only files, FIFOs and character
    // devices (not a disk). A file is appended to, and created where allowed.
    const char* path = target_.path.c_str();
    struct stat named {};
    const bool isDevice = ::stat(path, &named) == 0 && S_ISCHR(named.st_mode);
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!isDevice) flags |= O_APPEND;
    if (!isDevice && target_.mayCreate) flags |= O_CREAT;
    const int fd = ::open(path, flags, 0644);
    if (fd < 0) return statusFromOpenError(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !acceptableFileType(st.st_mode)) {
        ::close(fd);
        return PrinterStatus::unavailable;
    }
    if (S_ISREG(st.st_mode)) {
        // A file takes every byte at once; blocking writes keep that simple.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    fd_ = fd;
    kind_ = kindOfDevice(st);
    return PrinterStatus::ready;
}

PrinterStatus DevicePrinter::send(std::uint8_t byte) {
    if (!opened_) openStatus_ = open();
    if (fd_ < 0) return openStatus_;

    if (kind_ != PrinterKind::plain) {
        int bits = 0;
        if (::ioctl(fd_, LPGETSTATUS, &bits) == 0) {
            const PrinterStatus status = statusFromPortBits(bits);
            if (status != PrinterStatus::ready) return status;
        }
    }

    const auto deadline = SteadyClock::now() + deadline_;
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return PrinterStatus::ready;
        if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return statusFromWriteError(errno);
        // A signal asking the program to end interrupts the poll below, or
        // arrives within its few milliseconds: either way it is seen here.
        if (stopRequested_ && stopRequested_()) return PrinterStatus::cancelled;
        const auto now = SteadyClock::now();
        if (now >= deadline) return PrinterStatus::timeout;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - now).count();
        const int step = static_cast<int>(std::min<long long>(left + 1, 10));
        if (kind_ == PrinterKind::parallelPort) {
            // The lp driver has no poll method (poll would report it ready
            // at once and the loop would spin): wait a few milliseconds.
            ::poll(nullptr, 0, std::min(step, 5));
        } else {
            struct pollfd p {};
            p.fd = fd_;
            p.events = POLLOUT;
            ::poll(&p, 1, step);
        }
    }
}

void resetParallelPort(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || kindOfDevice(st) != PrinterKind::parallelPort) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && kindOfDevice(opened) == PrinterKind::parallelPort) ::ioctl(fd, LPRESET);
    ::close(fd);
}

}  // namespace tarvelo::platform
