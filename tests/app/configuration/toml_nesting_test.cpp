// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/configuration/toml_nesting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/configuration/configuration.hpp"

namespace tarvelo {
namespace {

TEST(TomlNesting, CountsHeadersKeysArraysAndInlineTablesTogether) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::optional<std::size_t> line;
    };
    const Case cases[] = {
        // [[destination]] is two levels, and its keys a third.
        {starterFile(), 3, std::nullopt},
        {"[[destination]]\nmenu = \"x\"\n", 2, 2},
        {"[a.b.c]\n", 2, 1},
        {"[a.b]\nc.d = 1\n", 3, 2},
        {"x = 1\na.b.c.d = 2\n", 3, 2},
        {"x = {a = {b = 1}}\n", 4, 1},
        {"x = {a = {b = 1}}\n", 5, std::nullopt},
        {"x = [\n  [\n    [1.5, 2.5],\n  ],\n]\n", 3, 3},
        // A value's dots and brackets inside strings and comments are no levels.
        {"x = 1.5\ny = \"[{a.b.c}]\"\nz = 'a.b[' # [[{{.\n", 1, std::nullopt},
        {"\"a.b.c\" = 1\n'd.e' = \"\"\"\n[[[\n\"\"\"\n", 1, std::nullopt},
        {"[\"a.b\".c]\n", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(lineNestedDeeperThan(c.text, c.limit), c.line);
    }
}

}  // namespace
}  // namespace tarvelo
