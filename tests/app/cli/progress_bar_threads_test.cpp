// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "app/cli/progress_bar.hpp"

namespace tarvelo {
namespace {

const ProgressTerminal kTerminal{true, "xterm", [] { return 60; }};

// Work that the display judges long: a tenth done after 0.4 s.
void slowWork(ProgressCount& count) {
    count.expect(100);
    for (int step = 0; step < 4; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        count.advance(3);
    }
}

TEST(ProgressDisplayTest, DrawsWhileTheWorkGoesOnAndErasesItsLineAtTheEnd) {
    std::ostringstream err;
    {
        ProgressDisplay display(kTerminal, false, "days", err);
        ASSERT_NE(display.count(), nullptr);
        std::jthread worker([&display] { slowWork(*display.count()); });
    }
    const std::string written = err.str();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), '\r');
    EXPECT_NE(written.find("/100 days"), std::string::npos) << written;
    const std::size_t lastLine = written.rfind('\r', written.size() - 2);
    EXPECT_EQ(written.substr(lastLine), progressErasure(written.size() - lastLine - 2)) << written;
}

TEST(ProgressDisplayTest, ShortWorkAndWorkNoOneWatchesLeaveNothing) {
    std::ostringstream err;
    {
        ProgressDisplay display(kTerminal, false, "days", err);
        display.count()->expect(10);
        display.count()->advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
    }
    {
        ProgressDisplay quiet(kTerminal, true, "days", err);
        EXPECT_EQ(quiet.count(), nullptr);
    }
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace tarvelo
