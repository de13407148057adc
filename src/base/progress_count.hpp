// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far a long run has got, in units of its own choosing (cells of a map,
// days of a search): the threads that do the work add to it, and whatever
// shows the run's progress reads it meanwhile. A stage of the work adds what
// it expects to do when it starts, so that the total is known before the
// units are done. Counters only, never a lock: a worker that adds is never
// kept waiting by the reader.

#include <atomic>
#include <cstddef>

namespace tarvelo {

class ProgressCount {
public:
    void expect(std::size_t units) { total_.fetch_add(units, std::memory_order_relaxed); }
    void advance(std::size_t units) { done_.fetch_add(units, std::memory_order_relaxed); }

    std::size_t done() const { return done_.load(std::memory_order_relaxed); }
    std::size_t total() const { return total_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> total_{0};
};

// What the work's callers pass where no one watches: nothing is counted.
inline void expectProgress(ProgressCount* progress, std::size_t units) {
    if (progress != nullptr) progress->expect(units);
}
inline void advanceProgress(ProgressCount* progress, std::size_t units) {
    if (progress != nullptr) progress->advance(units);
}

}  // namespace tarvelo
