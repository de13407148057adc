// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/files/input_file.hpp"

#include <cstring>

#include "app/inputs/usage_error.hpp"
#include "platform/input_file.hpp"

namespace tarvelo {

// "-" is standard input, as it is standard output for -o.
std::string readInputFile(const std::string& where, const std::string& path, const std::string& what) {
    return readLimitedInputFile(where, path, what, kLargestInputFile);
}

std::string readLimitedInputFile(const std::string& where, const std::string& path, const std::string& what,
                                 std::size_t limit) {
    platform::InputFile file = platform::readInputFile(path == "-" ? "/dev/stdin" : path, limit);
    const std::string cannot = where + ": cannot read " + what + ": ";
    switch (file.refusal) {
        case platform::InputRefusal::none:
            break;
        case platform::InputRefusal::system:
            throw SystemRefusal(cannot + std::strerror(file.error));
        case platform::InputRefusal::notAFile:
            if (file.folder) throw SystemRefusal(cannot + "it is a folder");
            throw SystemRefusal(cannot + "it is no regular file (a device, a named pipe or a socket); give a file, "
                                         "or /dev/stdin for standard input");
        case platform::InputRefusal::tooLarge:
            throw UsageError(where + ": too large for " + what + " (over " + std::to_string(limit >> 20) + " MiB)");
    }
    return std::move(file.text);
}

}  // namespace tarvelo
