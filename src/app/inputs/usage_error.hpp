#pragma once
// A command line that cannot be carried out as given. The message names the
// argument, what was given and what would have been accepted; the program
// shows it after "tarvelo: " and ends with the usage status.

#include <stdexcept>
#include <string>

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

}  // namespace tarvelo
