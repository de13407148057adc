// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the whole program in plain mode, fed arbitrary bytes as
// keys. The run ends at the end of the input at the latest (it acts as the
// break), and the input is bounded, so every run ends.
// Invariants: the exit status is that of Exit Program or of the break (the
// printer here never fails, so no fatal error may happen); the output is
// well-formed plain text: lines of at most 80 characters without control
// bytes, or a form-feed line, and it ends with a form-feed line.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/interactive/program_driver.hpp"
#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "platform/plain_terminal.hpp"
#include "support/fake_devices.hpp"

namespace {

constexpr std::size_t kMaxKeys = 4096;  // well inside a pipe's buffer

void require(bool condition) {
    if (!condition) std::abort();
}

void checkPlainTranscript(const std::string& text) {
    require(text.size() >= 2 && text.compare(text.size() - 2, 2, "\f\n") == 0);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        require(end != std::string::npos);
        const std::string line = text.substr(start, end - start);
        if (line != "\f") {
            require(line.size() <= 80);
            require(line.empty() || line.back() != ' ');
            for (unsigned char c : line) require(c >= 32 && c != 127 && (c < 128 || c >= 160));
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxKeys) return 0;
    int fds[2];
    require(::pipe(fds) == 0);
    require(::write(fds[1], data, size) == static_cast<ssize_t>(size));
    ::close(fds[1]);

    std::ostringstream output;
    tarvelo::platform::PlainTerminal terminal(fds[0], output);
    tarvelo::testing::FakePrinter printer;
    tarvelo::testing::FakeTime time;
    tarvelo::testing::FakeTones tones(time);
    tarvelo::testing::FakeInterrupts interrupts;
    int status = -1;
    {
        tarvelo::Console console(tarvelo::ConsoleDevices{terminal, printer, tones, time, interrupts, true});
        tarvelo::LineInput input(console);
        status = tarvelo::runTarvelo(console, input, tarvelo::builtInStations());
        terminal.close(console.screen());
    }
    ::close(fds[0]);

    require(status == tarvelo::kExitNormal || status == tarvelo::kExitBreak);
    checkPlainTranscript(output.str());
    return 0;
}
