// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/cli/picture_cache.hpp"

namespace tarvelo {
namespace {

TEST(PictureCacheThreads, APictureAskedForByManyAtOnceIsDrawnOnce) {
    PictureCache cache(1000);
    std::atomic<int> drawings{0};
    std::atomic<int> asking{0};
    constexpr int kAsking = 8;
    std::vector<std::thread> threads;
    std::vector<std::optional<std::string>> answers(kAsking);
    for (int i = 0; i < kAsking; ++i) {
        threads.emplace_back([&, i] {
            ++asking;
            answers[static_cast<std::size_t>(i)] = cache.findOrDraw("map", [&]() -> std::optional<std::string> {
                ++drawings;
                // The others arrive while this one draws.
                while (asking < kAsking) std::this_thread::yield();
                return "picture";
            });
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(drawings, 1);
    for (const auto& answer : answers) EXPECT_EQ(answer, "picture");
}

}  // namespace
}  // namespace tarvelo
