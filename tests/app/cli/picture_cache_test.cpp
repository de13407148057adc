// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/picture_cache.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvelo {
namespace {

// What the cache gives for the key, and whether it had to draw it.
struct Answer {
    std::optional<std::string> picture;
    bool drawn = false;
};

Answer ask(PictureCache& cache, const std::string& key, const std::string& picture) {
    Answer answer;
    answer.picture = cache.findOrDraw(key, [&]() -> std::optional<std::string> {
        answer.drawn = true;
        return picture;
    });
    return answer;
}

TEST(PictureCache, KeepsTheMostRecentlyUsedWithinItsBound) {
    PictureCache cache(10);
    EXPECT_TRUE(ask(cache, "a", "aaaa").drawn);
    EXPECT_TRUE(ask(cache, "b", "bbbb").drawn);
    EXPECT_FALSE(ask(cache, "a", "").drawn);  // now a is the newer
    EXPECT_TRUE(ask(cache, "c", "cccc").drawn);  // 12 bytes: b, the oldest, goes
    EXPECT_EQ(cache.bytes(), 8u);
    EXPECT_EQ(ask(cache, "a", "").picture, "aaaa");
    EXPECT_EQ(ask(cache, "c", "").picture, "cccc");
    EXPECT_TRUE(ask(cache, "b", "bbbb").drawn);

    const Answer huge = ask(cache, "huge", std::string(11, 'h'));  // given, but larger than the bound
    EXPECT_EQ(huge.picture, std::string(11, 'h'));
    EXPECT_TRUE(ask(cache, "huge", "h").drawn);

    // A failed drawing is not kept.
    EXPECT_EQ(cache.findOrDraw("failed", [] { return std::optional<std::string>(); }), std::nullopt);
    EXPECT_TRUE(ask(cache, "failed", "f").drawn);
}

}  // namespace
}  // namespace tarvelo
