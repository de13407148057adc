// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a file that the user names for the program to read, without
// waiting on one that may never give anything: a named pipe without a
// writer, a device, a folder. Regular files are read; so are standard input
// (/dev/stdin) and a shell's pipe (<(...)), whose writer is there by the time
// the program starts.

#include <cstddef>
#include <string>

namespace tarvelo::platform {

enum class InputRefusal {
    none,
    system,      // the system refused to open or read it: see error
    notAFile,    // a folder, a device, a named pipe or a socket
    tooLarge,    // more bytes than the limit
};

struct InputFile {
    InputRefusal refusal = InputRefusal::none;
    int error = 0;    // the errno, for InputRefusal::system
    bool folder = false;  // for InputRefusal::notAFile
    std::string text;
};

// The whole file at path when it holds at most limit bytes.
InputFile readInputFile(const std::string& path, std::size_t limit);

}  // namespace tarvelo::platform
