#pragma once
// Small pieces of text handling that the command line's readers share.

#include <string_view>

namespace tarvelo {

// The text without the given blanks at either end.
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

}  // namespace tarvelo
