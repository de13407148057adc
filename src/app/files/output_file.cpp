#include "app/files/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "console/program_end.hpp"
#include "platform/descriptor_output.hpp"

namespace tarvelo {

namespace {

int writeToStream(std::string_view text, std::ostream& out, std::ostream& err) {
    out << text;
    out.flush();
    if (out) return 0;
    err << "tarvelo: cannot write to standard output\n";
    return kExitFailure;
}

// The mode a new file would get from the umask, or the mode of the file that
// is being replaced, since the temporary file starts out private.
mode_t modeFor(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file's name: hidden, next to the target, so that the
// rename stays within one file system, and no longer than a name may be
// however long the target's name is.
std::string temporaryPattern(const std::string& path) {
    constexpr std::string_view kSuffix = ".XXXXXX";
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name.substr(0, NAME_MAX - 1 - kSuffix.size()) + std::string(kSuffix);
}

enum class Existing { replaced, kept };

// The finished temporary file takes the path's place: by a rename, which
// replaces a file that is there, or by a link, which fails when one is.
bool moveIntoPlace(const char* temporary, const std::string& path, Existing existing) {
    if (existing == Existing::replaced) return ::rename(temporary, path.c_str()) == 0;
    if (::link(temporary, path.c_str()) != 0) return false;
    ::unlink(temporary);
    return true;
}

int cannotWrite(const std::string& name, int error, std::ostream& err) {
    err << "tarvelo: cannot write " << name << ": " << std::strerror(error) << '\n';
    return kExitFailure;
}

// Closes the descriptor after the writing steps: 0 when they and the close
// succeeded, or the errno of the first that failed.
int closeAfter(int fd, int error) {
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The file's text, its mode and its way to the disk, before it takes a name.
int writeTemporary(int fd, std::string_view text, mode_t mode) {
    if (const int error = platform::writeAll(fd, text.data(), text.size())) return error;
    return ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 ? 0 : errno;
}

// The file at path, written whole or not at all; messages call it name.
int writeFile(std::string_view text, const std::string& path, const std::string& name, Existing existing,
              std::ostream& err) {
    std::string pattern = temporaryPattern(path);
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return cannotWrite(name, errno, err);
    int error = closeAfter(fd, writeTemporary(fd, text, modeFor(path)));
    if (error == 0) {
        if (moveIntoPlace(temporary.data(), path, existing)) return 0;
        error = errno;
    }
    ::unlink(temporary.data());
    return cannotWrite(name, error, err);
}

// A terminal, /dev/null or a pipe is written in place: a rename would put a
// plain file where the device was (as root, even under /dev).
bool isSpecialFile(const std::string& path) {
    struct stat target {};
    return ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
}

int writeInPlace(std::string_view text, const std::string& path, std::ostream& err) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return cannotWrite(path, errno, err);
    const int error = closeAfter(fd, platform::writeAll(fd, text.data(), text.size()));
    return error == 0 ? 0 : cannotWrite(path, error, err);
}

// A symbolic link stays a link: the file it points to is the one replaced,
// or made when it is not there yet, as a redirection would make it. A link
// into nothing must not be renamed over either: /dev/stdout with standard
// output closed leads into /proc, where no file can be made. Links are
// followed one at a time, as far as the system itself follows them.
std::string linkTarget(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int kMostLinksFollowed = 40;
    fs::path target = path;
    std::error_code error;
    for (int followed = 0; followed < kMostLinksFollowed && fs::is_symlink(fs::symlink_status(target, error));
         ++followed) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = target.parent_path() / next;  // an absolute next stands alone
    }
    return target.string();
}

// The file that standard output already goes to, under any name
// (/dev/stdout, /dev/fd/1, the file of a ">>"): a new file renamed over it
// would throw away what a ">>" keeps, and reopening it would write over it.
bool isStandardOutput(const std::string& path) {
    struct stat named {};
    struct stat output {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

}  // namespace

int writeOutput(std::string_view text, const std::string& path, std::ostream& out, std::ostream& err) {
    if (path.empty() || path == "-" || isStandardOutput(path)) return writeToStream(text, out, err);
    if (isSpecialFile(path)) return writeInPlace(text, path, err);
    // A file that may not be written stays as it is, as with a redirection,
    // although the folder would allow the rename.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return cannotWrite(path, errno, err);
    return writeFile(text, linkTarget(path), path, Existing::replaced, err);
}

int writeNewFile(std::string_view text, const std::string& path, std::ostream& err) {
    return writeFile(text, path, path, Existing::kept, err);
}

int writeOutputs(std::string_view output, const std::string& outputFile, const std::optional<FileContents>& file,
                 std::ostream& out, std::ostream& err) {
    if (const int status = writeOutput(output, outputFile, out, err); status != 0 || !file) return status;
    return writeOutput(file->bytes, file->path, out, err);
}

}  // namespace tarvelo
