// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tones and the clock. A Linux virtual console plays real tones through its
// speaker; a terminal emulator can only ring its bell, once per run of
// back-to-back tones; a transcript stays silent.

#include <chrono>
#include <functional>

#include "console/devices.hpp"

namespace tarvelo::platform {

// The PC timer's input clock; the tone's period is counted in its ticks.
inline constexpr int kTimerClockHz = 1193180;

// The KDMKTONE argument: length in ms in the high half, period in the low.
unsigned long consoleToneArgument(int hertz, std::chrono::milliseconds length);

class ConsoleTones : public ToneDevice {
public:
    explicit ConsoleTones(int consoleFd) : fd_(consoleFd) {}
    // True when fd is a virtual console that lets this process make tones.
    static bool available(int consoleFd);
    void startTone(int hertz, std::chrono::milliseconds length) override;
    void stopTone() override;

private:
    int fd_;
};

// Rings the bell once for each run of tones: a tone that starts within a
// few milliseconds of the end of the one before belongs to the same run, so
// three beeps in a row give one bell, as they give one long tone on a PC.
class BellTones : public ToneDevice {
public:
    BellTones(std::function<void()> ring, std::function<Clock::time_point()> now)
        : ring_(std::move(ring)), now_(std::move(now)) {}
    void startTone(int hertz, std::chrono::milliseconds length) override;
    void stopTone() override;

private:
    std::function<void()> ring_;
    std::function<Clock::time_point()> now_;
    bool sounding_ = false;
    Clock::time_point runEnd_{};
};

class SilentTones : public ToneDevice {
public:
    void startTone(int, std::chrono::milliseconds) override {}
    void stopTone() override {}
};

class SteadyTime : public TimeSource {
public:
    Clock::time_point now() override { return Clock::now(); }
    void sleepUntil(Clock::time_point when) override;
};

}  // namespace tarvelo::platform
