// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command line that cannot be carried out as given. The message names the
// argument, what was given and what would have been accepted; the program
// shows it after "tarvelo: " and ends with the usage status. The program's
// status rule: 2 for what the user wrote (arguments, and the contents of the
// configuration and destination files), 1 for what the system refused.

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/inputs/text_checks.hpp"

namespace tarvelo {

inline constexpr int kExitUsage = 2;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `NAME "GIVEN": problem`, the form every argument error takes.
inline UsageError badArgument(const std::string& name, const std::string& given, const std::string& problem) {
    return UsageError(name + " \"" + given + "\": " + problem);
}

// What the system would not do for a command as given: a file that cannot be
// read or written, a full disk, a pipe without a reader. The user wrote
// nothing wrong, so the status is kExitFailure, not a usage error's.
class SystemRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every message the program writes to standard error, as one line after
// "WHO: ": a message quotes what came from outside (arguments, file names,
// keys and labels of files), and none of it may reach the terminal as a
// command or break the line.
inline void reportLine(std::ostream& err, std::string_view who, std::string_view message) {
    err << who << ": " << visibleText(message) << '\n';
}

}  // namespace tarvelo
