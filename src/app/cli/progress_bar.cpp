// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/progress_bar.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tarvelo {

namespace {

constexpr double kFirstLookSeconds = 0.25;
constexpr double kLongRunSeconds = 1.0;
constexpr int kDefaultColumns = 80;
constexpr std::size_t kLongestBar = 30;
constexpr std::size_t kShortestBar = 10;

// "950", "9999", "12.3k", "655k", "1.55M": four figures at most.
std::string countText(double count) {
    static constexpr const char* kPrefixes[] = {"", "k", "M", "G", "T"};
    char text[32];
    if (count < 10'000.0) {
        std::snprintf(text, sizeof text, "%.0f", std::floor(count));
        return text;
    }
    std::size_t prefix = 0;
    while (count >= 1000.0 && prefix + 1 < std::size(kPrefixes)) {
        count /= 1000.0;
        ++prefix;
    }
    // Cut, not rounded, so that a count never shows more than is done.
    const double figures = count >= 100.0 ? 1.0 : count >= 10.0 ? 10.0 : 100.0;
    std::snprintf(text, sizeof text, count >= 100.0 ? "%.0f%s" : count >= 10.0 ? "%.1f%s" : "%.2f%s",
                  std::floor(count * figures) / figures, kPrefixes[prefix]);
    return text;
}

// A slow run's rate keeps a decimal: "0.8/s".
std::string rateText(double rate) {
    if (rate >= 10.0) return countText(rate) + "/s";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f/s", rate);
    return text;
}

// "0:07", "12:30", "1:02:05".
std::string durationText(double seconds) {
    const auto whole = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

std::string barText(double share, std::size_t width) {
    const auto filled = static_cast<std::size_t>(std::floor(share * static_cast<double>(width)));
    return "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "]";
}

}  // namespace

bool progressAllowed(const ProgressTerminal& terminal, bool quiet) {
    return terminal.isTerminal && !quiet && !terminal.type.empty() && terminal.type != "dumb";
}

bool expectedToBeLong(const ProgressSnapshot& snapshot) {
    if (snapshot.elapsedSeconds < kFirstLookSeconds || snapshot.total == 0) return false;
    if (snapshot.done == 0) return snapshot.elapsedSeconds > kLongRunSeconds;
    const double share = static_cast<double>(snapshot.done) / static_cast<double>(snapshot.total);
    return snapshot.elapsedSeconds / share > kLongRunSeconds;
}

std::string progressLine(const ProgressSnapshot& snapshot, std::string_view unit, int columns) {
    const std::size_t done = std::min(snapshot.done, snapshot.total);
    const double share = snapshot.total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(snapshot.total);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(std::floor(share * 100.0)));
    const std::string counts = countText(static_cast<double>(done)) + "/" +
                               countText(static_cast<double>(snapshot.total)) + " " + std::string(unit);
    const double rate = snapshot.elapsedSeconds > 0.0 ? static_cast<double>(done) / snapshot.elapsedSeconds : 0.0;
    const std::string speed = rate > 0.0 ? "  " + rateText(rate) : "";
    const std::string left =
        rate > 0.0 ? "  " + durationText(static_cast<double>(snapshot.total - done) / rate) + " left" : "";

    const std::size_t room = static_cast<std::size_t>(std::max(columns, 2) - 1);
    std::string line = std::string(" ") + percent + " " + counts;
    // Where both do not fit, the time left matters more than the rate.
    if (line.size() + speed.size() + left.size() <= room) {
        line += speed + left;
    } else if (line.size() + left.size() <= room) {
        line += left;
    }
    // The bar takes what is left, after the percentage.
    const std::size_t head = 1 + std::string_view(percent).size() + 1;
    if (line.size() + kShortestBar + 3 <= room) {
        const std::size_t width = std::min(kLongestBar, room - line.size() - 3);
        line.insert(head, barText(share, width) + " ");
    }
    return line.substr(0, room);
}

std::string progressErasure(std::size_t drawnLength) { return "\r" + std::string(drawnLength, ' ') + "\r"; }

void addQuietOption(CLI::App& command, bool& quiet) {
    command.add_flag("--quiet", quiet, "show no progress bar on standard error during a long run")
        ->disable_flag_override();
}

struct ProgressDisplay::Drawer {
    const ProgressTerminal& terminal;
    const ProgressCount& count;
    std::string unit;
    std::ostream& err;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::mutex mutex;
    std::condition_variable_any wake;
    std::jthread thread;

    Drawer(const ProgressTerminal& shownOn, const ProgressCount& counted, std::string units, std::ostream& stream)
        : terminal(shownOn), count(counted), unit(std::move(units)), err(stream) {
        thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    int columns() const {
        const int width = terminal.columns ? terminal.columns() : 0;
        return width > 0 ? width : kDefaultColumns;
    }

    ProgressSnapshot snapshot() const {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return {count.done(), count.total(), elapsed.count()};
    }

    void run(const std::stop_token& stop) {
        std::size_t drawn = 0;  // the length of the line on the terminal; 0 while none is
        std::unique_lock lock(mutex);
        while (true) {
            // Woken early only by the stop.
            wake.wait_for(lock, stop, kProgressRedrawInterval, [] { return false; });
            if (stop.stop_requested()) break;
            const ProgressSnapshot now = snapshot();
            if (drawn == 0 && !expectedToBeLong(now)) continue;
            const std::string line = progressLine(now, unit, columns());
            // Shorter than the last, it must also cover the last one's end.
            err << '\r' << line << std::string(drawn > line.size() ? drawn - line.size() : 0, ' ') << std::flush;
            drawn = std::max(line.size(), drawn);
        }
        if (drawn != 0) err << progressErasure(drawn) << std::flush;
    }
};

ProgressDisplay::ProgressDisplay(const ProgressTerminal& terminal, bool quiet, std::string unit, std::ostream& err) {
    if (progressAllowed(terminal, quiet)) drawer_ = std::make_unique<Drawer>(terminal, count_, std::move(unit), err);
}

ProgressDisplay::~ProgressDisplay() = default;  // the drawer's thread stops, erases its line and is joined

ProgressCount* ProgressDisplay::count() { return drawer_ ? &count_ : nullptr; }

}  // namespace tarvelo
