// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a user names for the program to read: the configuration and the
// destination lists. Each is a regular file, standard input ("-" or /dev/stdin) or
// a shell's pipe (<(...)), and small: a named pipe without a writer or a
// device is refused at once instead of waited on or read for ever.

#include <cstddef>
#include <functional>
#include <string>

namespace tarvelo {

// Far more than any real configuration or list holds.
inline constexpr std::size_t kLargestInputFile = 1 << 20;

// The file's text. Messages begin with where (the file's name, or the option
// and the name) and call the file what ("the configuration file"). Raises a
// SystemRefusal for a file the system will not give (missing, unreadable, a
// folder, a device, a named pipe) and a UsageError for one over 1 MiB.
std::string readInputFile(const std::string& where, const std::string& path, const std::string& what);

// The same for files that may be larger, up to limit bytes (whole MiB).
std::string readLimitedInputFile(const std::string& where, const std::string& path, const std::string& what,
                                 std::size_t limit);

// readInputFile, or a test's stand-in for it.
using FileReader = std::function<std::string(const std::string& where, const std::string& path, const std::string& what)>;

}  // namespace tarvelo
