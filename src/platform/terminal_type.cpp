#include "platform/terminal_type.hpp"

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

}  // namespace tarvelo::platform
