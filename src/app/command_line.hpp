#pragma once
// The few command-line options that every Unix program is expected to answer;
// with no arguments the interactive program runs unchanged.

#include <optional>
#include <ostream>

namespace tarvelo {

// Returns the exit status when the program must stop at once (help, version,
// a bad argument), or nullopt when it is to run normally.
std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

}  // namespace tarvelo
