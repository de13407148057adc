// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the command line on in-memory streams and keeps what it said, and
// the pieces the command tests read its answers with.

#include <filesystem>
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

// The same, with the arguments as strings.
inline Outcome runCommandLineOf(const std::vector<std::string>& args, const CommandContext& context = {}) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return runCommandLine(std::move(argv), context);
}

// The text's lines without their line ends.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// A CSV line's fields, split at every comma; a line ending in a comma ends
// in an empty field.
inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) result.push_back(field);
    if (!line.empty() && line.back() == ',') result.emplace_back();
    return result;
}

// A CSV text's rows, each split into its fields.
inline std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines(csv)) rows.push_back(csvFields(line));
    return rows;
}

// The working folder changed for as long as the guard lives, and changed
// back however the test leaves its scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace tarvelo::testing
