// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/cli/serve_command.hpp"

namespace tarvelo {
namespace {

// Pictures are drawn within the pixel budget, a larger one alone; a request
// beyond the bounded queue is turned away at once instead of waiting.
TEST(DrawingGateThreads, KeepsItsBudgetAndItsQueue) {
    DrawingGate gate(100, 1);
    ASSERT_TRUE(gate.enter(60));
    EXPECT_TRUE(gate.enter(40)) << "what fits the budget is drawn at once";
    gate.leave(40);

    std::atomic<bool> entered{false};
    std::thread waiting([&] {
        EXPECT_TRUE(gate.enter(60));
        entered = true;
        gate.leave(60);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered) << "the second picture did not wait for room";
    EXPECT_FALSE(gate.enter(60)) << "the queue of one was already full";
    gate.leave(60);
    waiting.join();
    EXPECT_TRUE(entered);

    EXPECT_TRUE(gate.enter(500)) << "a picture beyond the whole budget is drawn alone";
    gate.leave(500);
}

}  // namespace
}  // namespace tarvelo
