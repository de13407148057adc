// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/tone_queue.hpp"

#include <algorithm>

namespace tarvelo {

void ToneQueue::play(int hertz, int ticks) {
    if (silent_) return;
    time_.sleepUntil(soundingUntil_);
    const auto length = kClockTick * ticks;
    // Start the next tone from the end of the last one, not from "now", so a
    // run of tones adds up to its full length.
    const Clock::time_point start = std::max(time_.now(), soundingUntil_);
    device_.startTone(hertz, std::chrono::duration_cast<std::chrono::milliseconds>(length));
    soundingUntil_ = start + length;
}

void ToneQueue::stop() {
    if (silent_) return;
    device_.stopTone();
    soundingUntil_ = {};
}

}  // namespace tarvelo
