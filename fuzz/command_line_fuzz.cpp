// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the whole command line, from argv to its result, with
// the files replaced: the input is the arguments, separated by NUL bytes.
// --config and --to-file read one of two small files or none, -o and --plot
// write to memory (a picture is refused as a read-only file would be, so
// that no run waits on drawing one), and `config init`, which makes folders,
// is left out.
// Invariants: the status is one the program documents; a refusal (1 or 2)
// is one printable line with nothing written anywhere; a command that
// succeeds wrote its answer; and nothing it accepted was refused later.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

namespace {

constexpr std::size_t kMostArguments = 16;

constexpr std::string_view kConfiguration =
    "[home]\nname = \"Boston\"\nlocation = \"FN42\"\n\n[[destination]]\nmenu = \"Japan\"\nlocation = \"PM95\"\n";
constexpr std::string_view kDestinations = "JO01 London\nPM95 Tokyo\n38N, 75W\n";

std::string readFakeFile(const std::string& where, const std::string& path, const std::string& what) {
    if (path == "config.toml") return std::string(kConfiguration);
    if (path == "dx.txt") return std::string(kDestinations);
    throw SystemRefusal(where + ": cannot read " + what + ": No such file or directory");
}

// What the run wrote, for the invariants.
struct Written {
    std::size_t files = 0;
};

class MemoryOutputs final : public OutputFiles {
public:
    explicit MemoryOutputs(Written& written) : written_(written) {}
    void add(const std::string& option, const std::string& path) override {
        const bool picture = path.find(".png") != std::string::npos || path.find(".svg") != std::string::npos ||
                             path.find(".pdf") != std::string::npos;
        if (picture) throw SystemRefusal(option + " \"" + path + "\": cannot be written: Read-only file system");
        paths_.push_back(path);
    }
    int write(const std::vector<std::string_view>& contents, std::ostream& out, std::ostream& err) override {
        require(contents.size() == paths_.size());
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            if (paths_[i].empty() || paths_[i] == "-") {
                if (const int status = writeStandardOutput(contents[i], out, err)) return status;
            } else {
                ++written_.files;
            }
        }
        return 0;
    }

private:
    Written& written_;
    std::vector<std::string> paths_;
};

std::vector<std::string> argumentsOf(std::string_view input) {
    std::vector<std::string> arguments{"tarvelo"};
    for (std::size_t start = 0; start <= input.size() && arguments.size() <= kMostArguments;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments = argumentsOf({reinterpret_cast<const char*>(data), size});
    for (const std::string& argument : arguments)
        if (argument == "init") return 0;
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    Written written;
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.printerVariable = "/dev/null";  // --print goes nowhere
    context.readFile = readFakeFile;
    context.outputs = [&written] { return std::make_unique<MemoryOutputs>(written); };
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status =
        handleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, context).exitStatus;

    if (!status) {
        // The interactive program would start: nothing said, nothing written.
        require(out.str().empty() && err.str().empty() && written.files == 0);
        return 0;
    }
    require(*status == 0 || *status == 1 || *status == 2);
    if (*status != 0) {
        fuzzing::requireOneLine(err.str());
        require(out.str().empty() && written.files == 0);
        return 0;
    }
    fuzzing::requireVisibleLines(err.str());
    require(!out.str().empty() || written.files > 0);
    return 0;
}
