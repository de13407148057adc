// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/work_threads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarvelo {
namespace {

// Later pieces made faster than earlier ones, so that they come out of order.
std::string slowFirst(std::size_t index, std::size_t count) {
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - index)));
    return std::to_string(index) + ",";
}

TEST(WorkThreads, PiecesAreTakenInOrderOnTheCallingThreadWhateverTheThreadCount) {
    constexpr std::size_t kCount = 200;
    std::string expected;
    for (std::size_t index = 0; index < kCount; ++index) expected += std::to_string(index) + ",";
    for (const int threads : {1, 2, 3, 16, 500}) {
        std::string taken;
        const std::thread::id caller = std::this_thread::get_id();
        bool elsewhere = false;
        inOrderChunks(
            kCount, threads, [](std::size_t index) { return slowFirst(index, kCount); },
            [&](std::string& piece) {
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
                taken += piece;
            });
        EXPECT_EQ(taken, expected) << threads;
        EXPECT_FALSE(elsewhere) << threads;
    }
}

TEST(WorkThreads, NoPiecesIsNoWork) {
    int taken = 0;
    inOrderChunks(0, 8, [](std::size_t) { return std::string("x"); }, [&](std::string&) { ++taken; });
    EXPECT_EQ(taken, 0);
}

TEST(WorkThreads, AFailureStopsTheWorkAndIsRaisedToTheCaller) {
    for (const int threads : {1, 4}) {
        std::atomic<std::size_t> made{0};
        std::size_t taken = 0;
        const auto failingMake = [&](std::size_t index) {
            if (index == 30) throw std::runtime_error("cannot draw");
            ++made;
            return std::string();
        };
        EXPECT_THROW(inOrderChunks(100'000, threads, failingMake, [&](std::string&) { ++taken; }),
                     std::runtime_error);
        EXPECT_LT(made.load(), 1'000u) << threads;  // stopped, not run to the end
        EXPECT_LE(taken, 30u) << threads;           // none from the failed one on
    }
    EXPECT_THROW(inOrderChunks(
                     100'000, 4, [](std::size_t) { return std::string(); },
                     [](std::string&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
}

TEST(WorkThreads, AFailedBlockIsRaisedOnceEveryBlockHasEnded) {
    std::atomic<int> ended{0};
    EXPECT_THROW(forEachBlock(8, 4,
                              [&](IndexBlock block) {
                                  ++ended;
                                  if (block.begin == 2) throw std::runtime_error("cannot draw");
                              }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 4);
}

TEST(WorkThreads, BlocksCoverEveryIndexOnceOnAnyThreadCount) {
    for (const std::size_t size : {0u, 1u, 7u, 1000u}) {
        for (const int threads : {1, 3, 8, 2000}) {
            std::vector<std::atomic<int>> seen(size);
            forEachBlock(size, threads, [&](IndexBlock block) {
                for (std::size_t index = block.begin; index < block.end; ++index) ++seen[index];
            });
            for (std::size_t index = 0; index < size; ++index) {
                EXPECT_EQ(seen[index].load(), 1) << size << " on " << threads << " at " << index;
            }
        }
    }
}

}  // namespace
}  // namespace tarvelo
