// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "app/inputs/usage_error.hpp"
#include "console/program_end.hpp"
#include "platform/descriptor_output.hpp"
#include "platform/file_place.hpp"
#include "platform/pending_file.hpp"
#include "platform/signals.hpp"

namespace tarvelo {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file that standard output already goes to, under any name
// (/dev/stdout, /dev/fd/1, the file of a ">>"): a new file renamed over it
// would throw away what a ">>" keeps, and reopening it would write over it.
bool isStandardOutput(const std::string& path) {
    struct stat named {};
    struct stat output {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 && sameFile(named, output);
}

// The mode a new file gets from the umask; the temporary file starts out private.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int cannotWrite(const std::string& name, int error, std::ostream& err) {
    reportLine(err, "tarvelo", "cannot write " + name + ": " + std::strerror(error));
    return kExitFailure;
}

struct Target {
    enum class Kind { standardOutput, device, file };
    std::string option;
    std::string path;
    Kind kind = Kind::standardOutput;
    int fd = -1;       // a device's descriptor, or the folder of a file
    std::string name;  // a file's name in its folder
    mode_t mode = 0;
};

// The message of a check that failed, and of a write that failed later.
std::string cannotBeWritten(const std::string& option, const std::string& path, const std::string& why) {
    return option + " \"" + path + "\": cannot be written: " + why;
}

int cannotWrite(const Target& target, int error, std::ostream& err) {
    reportLine(err, "tarvelo", cannotBeWritten(target.option, target.path, std::strerror(error)));
    return kExitFailure;
}

class DiskOutputs final : public OutputFiles {
public:
    DiskOutputs() = default;
    DiskOutputs(const DiskOutputs&) = delete;
    DiskOutputs& operator=(const DiskOutputs&) = delete;
    ~DiskOutputs() override {
        for (const Target& target : targets_)
            if (target.fd >= 0) ::close(target.fd);
    }

    void add(const std::string& option, const std::string& path) override {
        Target target;
        target.option = option;
        target.path = path;
        if (!path.empty() && path != "-" && !isStandardOutput(path)) {
            const auto refuse = [&](const std::string& why) { throw SystemRefusal(cannotBeWritten(option, path, why)); };
            prepare(target, refuse);
        }
        targets_.push_back(std::move(target));
    }

    int write(const std::vector<std::string_view>& contents, std::ostream& out, std::ostream& err) override {
        // From here on a break or termination request is seen between the
        // steps, and ends the run with the request's status: the pending
        // files go with the return, so that none is left behind.
        platform::installRequestHandlers();
        std::vector<platform::PendingFile> pending;
        pending.reserve(targets_.size());
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const Target& target = targets_[i];
            if (target.kind != Target::Kind::file) continue;
            pending.emplace_back(target.fd, target.name);
            if (const int error = pending.back().write(contents[i], target.mode)) return cannotWrite(target, error, err);
            if (platform::requestPending()) return platform::pendingRequestStatus();
        }
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            const Target& target = targets_[i];
            if (target.kind != Target::Kind::device) continue;
            if (const int error = platform::writeAll(target.fd, contents[i].data(), contents[i].size()))
                return cannotWrite(target, error, err);
        }
        if (platform::requestPending()) return platform::pendingRequestStatus();
        std::size_t next = 0;
        for (const Target& target : targets_) {
            if (target.kind != Target::Kind::file) continue;
            if (const int error = pending[next++].commit(platform::PendingFile::Existing::replace))
                return cannotWrite(target, error, err);
        }
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (targets_[i].kind != Target::Kind::standardOutput) continue;
            if (const int status = writeStandardOutput(contents[i], out, err)) return status;
        }
        return 0;
    }

private:
    template <typename Refuse>
    static void prepare(Target& target, const Refuse& refuse) {
        const std::optional<std::string> place = platform::resolvedPlace(target.path);
        if (!place) refuse(std::strerror(errno));
        struct stat existing {};
        const bool exists = ::stat(place->c_str(), &existing) == 0;
        if (exists && S_ISDIR(existing.st_mode)) refuse(std::strerror(EISDIR));
        if (exists && !S_ISREG(existing.st_mode)) return openDevice(target, *place, refuse);
        // A file that may not be written stays as it is, as with a
        // redirection, although the folder would allow the rename.
        if (exists && ::access(place->c_str(), W_OK) != 0) refuse(std::strerror(errno));
        const std::string folder = folderOf(*place);
        target.fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (target.fd < 0 || ::access(folder.c_str(), W_OK | X_OK) != 0) refuse(std::strerror(errno));
        target.kind = Target::Kind::file;
        target.name = nameOf(*place);
        target.mode = exists ? existing.st_mode & 07777 : newFileMode();
    }

    // A terminal, /dev/null or a pipe is written in place: a rename would put
    // a plain file where the device was (as root, even under /dev). It is
    // opened now, without waiting: a named pipe that nobody reads would
    // otherwise hold the run for ever.
    template <typename Refuse>
    static void openDevice(Target& target, const std::string& place, const Refuse& refuse) {
        target.fd = ::open(place.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (target.fd < 0 && errno == ENXIO) refuse("a named pipe without a reader");
        if (target.fd < 0) refuse(std::strerror(errno));
        ::fcntl(target.fd, F_SETFL, ::fcntl(target.fd, F_GETFL) & ~O_NONBLOCK);
        target.kind = Target::Kind::device;
    }

    std::vector<Target> targets_;
};

}  // namespace

int writeStandardOutput(std::string_view text, std::ostream& out, std::ostream& err) {
    // The stream keeps no reason; the failed write left it in errno.
    errno = 0;
    out << text;
    out.flush();
    if (out) return 0;
    const int error = errno;
    reportLine(err, "tarvelo",
               "cannot write to standard output" + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
    return kExitFailure;
}

std::unique_ptr<OutputFiles> diskOutputs() { return std::make_unique<DiskOutputs>(); }

int writeNewFile(std::string_view text, const std::string& path, std::ostream& err) {
    const std::string folder = folderOf(path);
    const int folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return cannotWrite(path, errno, err);
    platform::PendingFile file(folderFd, nameOf(path));
    int error = file.write(text, newFileMode());
    if (error == 0) error = file.commit(platform::PendingFile::Existing::keep);
    ::close(folderFd);
    return error == 0 ? 0 : cannotWrite(path, error, err);
}

}  // namespace tarvelo
