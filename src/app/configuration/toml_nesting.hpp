// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How deep a TOML text nests, found before the text reaches the parser: the
// parser and its tables recurse once per level, and a small file of
// thousands of dotted key parts would run them out of stack.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvelo {

// The line (from 1) where the text first nests deeper than limit: a table
// header's key parts, an array of tables, a key's dotted parts below them,
// and every array and inline table a value opens, all counted together.
// Nothing when it never does. Only the nesting is looked at; the parser
// still judges the rest.
std::optional<std::size_t> lineNestedDeeperThan(std::string_view text, std::size_t limit);

}  // namespace tarvelo
