#pragma once
// Where a command's answer goes: standard output, or a file that appears
// whole or not at all.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvelo {

// Writes the text to the file at path, or to out when path is empty, "-" or
// the file that the process's standard output goes to (/dev/stdout).
// A file is written through a temporary file in the same folder that is then
// renamed over it: a failure leaves no half-written file and an existing file
// as it was. A symbolic link keeps pointing at the new text; a device or a
// pipe (a terminal, /dev/null) is written directly, since renaming over it
// would replace the device with a file. A file that may not be written is
// left as it is. Returns 0, or 1 after a message on err (a full disk, a
// closed pipe, a folder that cannot be written, a read-only file).
int writeOutput(std::string_view text, const std::string& path, std::ostream& out, std::ostream& err);

// Writes the text to a file that is not there yet, in the same way; a file
// that is there stays as it was, and the call fails.
int writeNewFile(std::string_view text, const std::string& path, std::ostream& err);

// A file made whole in memory, such as a command's picture.
struct FileContents {
    std::string path;
    std::string bytes;
};

// A command's output (to -o's file, or standard output) and then the file
// beside it, each whole or not at all: 0, or 1 after a message. The output
// goes first, since only the other file's folder was checked in advance; a
// run whose output fails leaves no other file behind.
int writeOutputs(std::string_view output, const std::string& outputFile, const std::optional<FileContents>& file,
                 std::ostream& out, std::ostream& err);

}  // namespace tarvelo
