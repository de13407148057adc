#include "app/command_line.hpp"

#include <string_view>

#ifndef TARVELO_VERSION
#error "TARVELO_VERSION must be defined by the build"
#endif

namespace tarvelo {
namespace {

// The status that getopt-based tools give a bad invocation, kept apart from
// the program's own 1 for a fatal error.
constexpr int kExitUsage = 2;
constexpr int kExitWriteFailed = 1;

// Help or version text that could not be written (a closed pipe, a full disk)
// must not be reported as success, or scripts would trust an empty answer.
int statusAfterWriting(std::ostream& out) {
    out.flush();
    return out ? 0 : kExitWriteFailed;
}

constexpr std::string_view kUsage =
    "Usage: tarvelo [-h | --help] [-V | --version]\n"
    "Predict the maximum usable frequency (MUF) of an HF radio path, hour by hour,\n"
    "for one day. Without arguments the interactive menu starts; when standard\n"
    "input or output is not a terminal, keys are read from standard input and the\n"
    "screen's text is written to standard output as lines.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "The printed copy goes to $TARVELO_PRINTER (default /dev/lp0).\n"
    "See tarvelo(1) for the dialogue, the report and the editing keys.\n";

}  // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    if (argc <= 1) {
        return std::nullopt;
    }
    if (argc == 2) {
        const std::string_view arg = argv[1];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return statusAfterWriting(out);
        }
        if (arg == "--version" || arg == "-V") {
            out << "tarvelo " TARVELO_VERSION "\n";
            return statusAfterWriting(out);
        }
        err << "tarvelo: unrecognized argument '" << arg << "'\n";
    } else {
        err << "tarvelo: too many arguments\n";
    }
    err << kUsage;
    return kExitUsage;
}

}  // namespace tarvelo
