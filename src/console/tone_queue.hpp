// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tones sound on while the program continues, one at a time: a tone asked
// for while another sounds waits for it to end and follows without a gap.

#include <chrono>

#include "console/devices.hpp"

namespace tarvelo {

// The beeper is timed in ticks of the 18.2 Hz system clock.
inline constexpr std::chrono::microseconds kClockTick{54945};

class ToneQueue {
public:
    ToneQueue(ToneDevice& device, TimeSource& time, bool silent)
        : device_(device), time_(time), silent_(silent) {}

    // Returns as soon as the tone has started.
    void play(int hertz, int ticks);
    void stop();

private:
    ToneDevice& device_;
    TimeSource& time_;
    bool silent_;
    Clock::time_point soundingUntil_{};
};

}  // namespace tarvelo
