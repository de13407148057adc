#pragma once
// Runs the command line on in-memory streams and keeps what it said.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"

namespace tarvelo::testing {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// args without the program's name.
inline Outcome runCommandLine(std::vector<const char*> args, const CommandContext& context = {}) {
    args.insert(args.begin(), "tarvelo");
    std::ostringstream out;
    std::ostringstream err;
    const auto status = handleCommandLine(static_cast<int>(args.size()), args.data(), out, err, context).exitStatus;
    return {status, out.str(), err.str()};
}

}  // namespace tarvelo::testing
