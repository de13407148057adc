#include "app/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarvelo {

namespace {

int writeToStream(std::string_view text, std::ostream& out, std::ostream& err) {
    out << text;
    out.flush();
    if (out) return 0;
    err << "tarvelo: cannot write to standard output\n";
    return 1;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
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
// rename stays within one file system.
std::string temporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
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

int writeFile(std::string_view text, const std::string& path, Existing existing, std::ostream& err) {
    std::string pattern = temporaryPattern(path);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        err << "tarvelo: cannot write " << path << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    bool written = writeAll(fd, text) && ::fchmod(fd, modeFor(path)) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && moveIntoPlace(name.data(), path, existing)) return 0;
    if (written) error = errno;
    ::unlink(name.data());
    err << "tarvelo: cannot write " << path << ": " << std::strerror(error) << '\n';
    return 1;
}

// A terminal, /dev/null or a pipe is written in place: a rename would put a
// plain file where the device was (as root, even under /dev).
bool isSpecialFile(const std::string& path) {
    struct stat target {};
    return ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
}

int writeInPlace(std::string_view text, const std::string& path, std::ostream& err) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool written = fd >= 0 && writeAll(fd, text);
    int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return 0;
    err << "tarvelo: cannot write " << path << ": " << std::strerror(error) << '\n';
    return 1;
}

// A symbolic link stays a link: the file it points to is the one replaced.
std::string linkTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::vector<char> resolved(PATH_MAX + 1, '\0');
    return ::realpath(path.c_str(), resolved.data()) != nullptr ? std::string(resolved.data()) : path;
}

}  // namespace

int writeOutput(std::string_view text, const std::string& path, std::ostream& out, std::ostream& err) {
    if (path.empty() || path == "-") return writeToStream(text, out, err);
    if (isSpecialFile(path)) return writeInPlace(text, path, err);
    return writeFile(text, linkTarget(path), Existing::replaced, err);
}

int writeNewFile(std::string_view text, const std::string& path, std::ostream& err) {
    return writeFile(text, path, Existing::kept, err);
}

}  // namespace tarvelo
