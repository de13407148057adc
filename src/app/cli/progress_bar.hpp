// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long run's progress on standard error: one line that says how much of the
// work is done out of how much, how fast it goes and how long is left,
// redrawn at most ten times a second and erased when the run ends, so that
// what stays on the terminal is only what the run wrote. It is drawn only
// where someone watches: standard error a terminal that can go back over a
// line (not TERM=dumb), no --quiet, and a run that, by its pace so far, takes
// over a second.
//
// The decisions are plain functions of what the display sees, so that they
// can be tested; only ProgressDisplay writes, from a thread of its own.
//
// A command that does long work gives ProgressDisplay::count() to the work
// (map points, the days of a search...), which adds what it expects and what
// it has done as it goes, and writes nothing else to standard error while
// the display lives.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "base/progress_count.hpp"

namespace CLI {
class App;
}

namespace tarvelo {

// Standard error as the program found it; main fills it in, and tests leave
// it as it is, not a terminal.
struct ProgressTerminal {
    bool isTerminal = false;
    std::string type;               // $TERM; empty when unset
    std::function<int()> columns;   // its width now; 80 when not known
};

inline constexpr std::chrono::milliseconds kProgressRedrawInterval{100};

// Whether a bar may be drawn at all.
bool progressAllowed(const ProgressTerminal& terminal, bool quiet);

struct ProgressSnapshot {
    std::size_t done;
    std::size_t total;
    double elapsedSeconds;
};

// Whether the run, by its pace so far, takes over a second in all. Nothing
// is judged before a quarter of a second, nor while the total is unknown.
bool expectedToBeLong(const ProgressSnapshot& snapshot);

// " 42% [########            ] 655k/1.55M cells  2.31M/s  0:01 left",
// fitted into one column less than the terminal's width so that it never
// wraps: the bar goes first, then the rate and the time left.
std::string progressLine(const ProgressSnapshot& snapshot, std::string_view unit, int columns);

// What covers the line last drawn and brings the cursor back to its start.
std::string progressErasure(std::size_t drawnLength);

// --quiet: no progress bar.
void addQuietOption(CLI::App& command, bool& quiet);

class ProgressDisplay {
public:
    // Draws on err while it lives, when allowed, in units named by unit.
    ProgressDisplay(const ProgressTerminal& terminal, bool quiet, std::string unit, std::ostream& err);
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    // What the work counts into; nothing when no bar can be drawn, so that
    // work no one watches counts nothing.
    ProgressCount* count();

private:
    struct Drawer;
    ProgressCount count_;
    std::unique_ptr<Drawer> drawer_;
};

}  // namespace tarvelo
