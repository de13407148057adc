// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tones.hpp"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace tarvelo::platform {
namespace {
// How late a tone may start after the previous one ended and still count as
// following it without a gap (the queue's sleeps are not exact).
constexpr auto kRunGap = std::chrono::milliseconds(30);
}  // namespace

unsigned long consoleToneArgument(int hertz, std::chrono::milliseconds length) {
    if (hertz <= 0 || length.count() <= 0) return 0;
    const unsigned long ms = static_cast<unsigned long>(std::min<long long>(length.count(), 0xFFFF));
    const unsigned long period = static_cast<unsigned long>(std::min(kTimerClockHz / hertz, 0xFFFF));
    return (ms << 16) | period;
}

bool ConsoleTones::available(int consoleFd) {
    char keyboardType = 0;
    // Only a virtual console answers KDGKBTYPE; a silent KDMKTONE then shows
    // whether this process may use the speaker.
    if (::ioctl(consoleFd, KDGKBTYPE, &keyboardType) != 0) return false;
    return ::ioctl(consoleFd, KDMKTONE, 0UL) == 0;
}

void ConsoleTones::startTone(int hertz, std::chrono::milliseconds length) {
    ::ioctl(fd_, KDMKTONE, consoleToneArgument(hertz, length));
}

void ConsoleTones::stopTone() { ::ioctl(fd_, KDMKTONE, 0UL); }

void BellTones::startTone(int, std::chrono::milliseconds length) {
    const Clock::time_point start = now_();
    const bool continuesRun = sounding_ && start <= runEnd_ + kRunGap;
    if (!continuesRun) ring_();
    sounding_ = true;
    runEnd_ = (continuesRun ? std::max(start, runEnd_) : start) + length;
}

void BellTones::stopTone() { sounding_ = false; }

void SteadyTime::sleepUntil(Clock::time_point when) {
    // steady_clock is CLOCK_MONOTONIC on Linux; sleeping to an absolute time
    // does not drift when a signal cuts a sleep short and it is resumed.
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    if (since.count() <= 0) return;
    struct timespec target {};
    target.tv_sec = static_cast<time_t>(seconds.count());
    target.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
    }
}

}  // namespace tarvelo::platform
