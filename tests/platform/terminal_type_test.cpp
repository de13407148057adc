// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_type.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvelo::platform {
namespace {

TEST(TerminalType, TheTypeThenAKnownRelativeOfItsFamily) {
    using Types = std::vector<std::string>;
    struct Case {
        const char* term;
        Types types;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"dumb", {}},
        {"vt100", {"vt100"}},
        {"xterm", {"xterm"}},  // the family's members have a dash
        {"xterm-kitty", {"xterm-kitty", "xterm-256color"}},
        {"xterm-256color", {"xterm-256color"}},
        {"screen-256color", {"screen-256color", "screen"}},
        {"tmux-256color", {"tmux-256color", "screen"}},
        {"screen", {"screen"}},
        {"foot-direct", {"foot-direct"}},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalTypesToTry(c.term), c.types) << (c.term ? c.term : "(unset)");
}

}  // namespace
}  // namespace tarvelo::platform
