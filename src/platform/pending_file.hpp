// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new file's bytes, kept out of sight until they are whole: written to a
// temporary file in the folder of the file's place, flushed to the disk, and
// only then given the file's name.
//
// Where the file system allows, the temporary file has no name at all
// (O_TMPFILE) and takes one by a link: nothing can leave it behind, not even
// SIGKILL. Elsewhere it is a hidden file next to the place, which discard()
// removes; the caller discards on a pending break or termination request.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tarvelo::platform {

class PendingFile {
public:
    // A file that will be called name (one component, no slash) in the
    // folder open as folderFd, which must stay open until commit.
    PendingFile(int folderFd, std::string name);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;

    // Makes the temporary file, writes the bytes, gives it the mode and
    // flushes it: 0, or the errno of the step that failed.
    int write(std::string_view bytes, mode_t mode);

    enum class Existing { replace, keep };
    // Gives the written file its name: over a file that is there, or only
    // when there is none (EEXIST otherwise). 0, or the errno.
    int commit(Existing existing);

    // Removes the temporary file, if any; what was committed stays.
    void discard() noexcept;

    // Whether the temporary file has a name that discard() must remove
    // (tests).
    bool named() const { return !temporaryName_.empty(); }

private:
    int createTemporary();
    int linkUnnamed(const std::string& as);

    int folderFd_;
    std::string name_;
    int fd_ = -1;
    std::string temporaryName_;  // empty for an unnamed file
};

// The file's name for a temporary file beside it: hidden, and no longer than
// a name may be however long the file's name is.
std::string temporaryName(std::string_view name, std::string_view suffix);

}  // namespace tarvelo::platform
