// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_type.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace tarvelo::platform {
namespace {

struct Family {
    std::string_view prefix;
    const char* relative;
};
constexpr Family kFamilies[] = {
    {"xterm-", "xterm-256color"},
    {"screen-", "screen"},
    {"tmux-", "screen"},
};

// Looked up apart from newterm, which leaves memory behind when it fails.
bool hasTerminfoEntry(const std::string& type) {
    int status = 0;
    if (setupterm(type.c_str(), STDOUT_FILENO, &status) != OK) return false;
    del_curterm(cur_term);
    return true;
}

}  // namespace

std::vector<std::string> terminalTypesToTry(const char* term) {
    const std::string_view type = term != nullptr ? term : "";
    if (type.empty() || type == "dumb") return {};
    std::vector<std::string> types{std::string(type)};
    for (const Family& family : kFamilies) {
        if (type.starts_with(family.prefix) && type != family.relative) {
            types.emplace_back(family.relative);
            break;
        }
    }
    return types;
}

std::string installedTerminalType(const char* term) {
    const std::vector<std::string> types = terminalTypesToTry(term);
    const auto found = std::find_if(types.begin(), types.end(), hasTerminfoEntry);
    return found != types.end() ? *found : std::string();
}

}  // namespace tarvelo::platform
