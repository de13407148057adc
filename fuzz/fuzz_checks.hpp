// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target of the command line's inputs checks: a refusal is
// one line as the program shows it, without a control character.

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/inputs/usage_error.hpp"

namespace tarvelo::fuzzing {

inline void require(bool condition) {
    if (!condition) std::abort();
}

// Standard error as the program leaves it: lines of printable text, UTF-8
// without control characters, each ended.
inline void requireVisibleLines(std::string_view text) {
    require(text.empty() || text.back() == '\n');
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        require(!line.empty() && isUtf8(line) && visibleText(line) == line);
        rest.remove_prefix(end + 1);
    }
}

inline void requireOneLine(std::string_view text) {
    requireVisibleLines(text);
    require(text.find('\n') == text.size() - 1);
}

// A refusal, as the program writes it.
inline void requireShownInOneLine(const std::exception& refusal) {
    std::ostringstream err;
    reportLine(err, "tarvelo", refusal.what());
    requireOneLine(err.str());
}

}  // namespace tarvelo::fuzzing
