// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a command's answers go: standard output, or files that appear whole
// or not at all. A run commits all of its outputs or none: each target is
// checked before anything is computed, each file is written completely out
// of sight, and only then are the files put in place and standard output
// written.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {

// Writes the text to out, standard output: 0, or 1 after a message on err
// that says why it failed (a full disk, a closed descriptor).
int writeStandardOutput(std::string_view text, std::ostream& out, std::ostream& err);

// The outputs of one run, in the order they are added.
class OutputFiles {
public:
    virtual ~OutputFiles() = default;

    // The target of an option (-o, --plot), checked now. An empty path, "-"
    // and the file that standard output already goes to (/dev/stdout, the
    // file of a ">>") are standard output. Raises a SystemRefusal naming the
    // option when the file could not be written: a missing or unwritable
    // folder, a folder or a read-only file in its place, a name too long, a
    // loop of symbolic links, a named pipe without a reader.
    virtual void add(const std::string& option, const std::string& path) = 0;

    // The contents of each target, in the order added: 0, or 1 after a
    // message (a full disk, a device that fails) with no file changed, or
    // the status of a break or termination that came meanwhile.
    virtual int write(const std::vector<std::string_view>& contents, std::ostream& out, std::ostream& err) = 0;
};

// The outputs on the disk. A file is written to a temporary file in its
// folder that then takes its name, so that an existing file stays as it was
// until the new one is whole; a symbolic link keeps pointing at the new text;
// a device or a pipe (a terminal, /dev/null) is written directly, since a
// file in its place would replace the device. A break or termination signal
// while the files are written removes what was not yet in place, and the run
// ends with the signal's status (130 for the break, 128 + N for signal N).
std::unique_ptr<OutputFiles> diskOutputs();

// Writes the text to a file that is not there yet, in the same way; a file
// that is there stays as it was, and the call fails.
int writeNewFile(std::string_view text, const std::string& path, std::ostream& err);

}  // namespace tarvelo
