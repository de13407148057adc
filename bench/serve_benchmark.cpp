// SPDX-License-Identifier: GPL-3.0-or-later
// The local page's latency as its clients see it: 8 clients at once, each
// on a kept-alive connection, asking the server (in this process, on
// loopback) for /api/path; beside it the same command line run directly,
// without HTTP. Each reports the latency's p50 and p99 in milliseconds,
// the mean over the clients of each client's own figure.
// The map picture at 1200 x 700 for one hour, each request a new one
// that no cache holds, is measured the same way.
// Goals: p99 of /api/path under 5 ms, of the uncached map under 150 ms.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/serve_command.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<const char*> words;
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    return tarvelo::handleCommandLine(static_cast<int>(words.size()), words.data(), out, err).exitStatus.value_or(0);
}

// The page's server with the program's API, for the whole run.
class Page {
public:
    Page() { server_.start({"127.0.0.1", 0}); }
    ~Page() { server_.stop(); }
    int port() const { return server_.port(); }

private:
    tarvelo::ProgramCommands program_;
    std::shared_ptr<const tarvelo::CommandContext> state_ = tarvelo::loadPageState({}, std::cerr);
    tarvelo::PictureCache maps_;
    tarvelo::DrawingGate drawing_{tarvelo::kPagePixelBudget, tarvelo::kMostWaitingPictures};
    tarvelo::PageApiSetting setting_{&program_.commands(), [this] { return state_; }, &maps_, &drawing_};
    tarvelo::server::PageServer server_{
        [this](const tarvelo::server::ApiRequest& request) { return tarvelo::answerPageApi(request, setting_); }};
};

Page& page() {
    static Page running;
    return running;
}

void reportLatencies(benchmark::State& state, std::vector<double>& milliseconds) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(share * milliseconds.size()))];
    };
    state.counters["p50_ms"] = benchmark::Counter(at(0.5), benchmark::Counter::kAvgThreads);
    state.counters["p99_ms"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
}

// Destination 1 to 15 in turn, so that no two requests in a row are alike.
std::string destination(std::size_t request) { return std::to_string(request % 15 + 1); }

void ApiPathOverHttp(benchmark::State& state) {
    httplib::Client client("127.0.0.1", page().port());
    client.set_keep_alive(true);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const std::string target = "/api/path?ssn=100&date=6-21&to=" + destination(milliseconds.size());
        const auto start = Clock::now();
        const auto result = client.Get(target);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) state.SkipWithError("a request failed");
    }
    reportLatencies(state, milliseconds);
}
BENCHMARK(ApiPathOverHttp)->Threads(kClients)->UseRealTime();

// A new picture each time: the sunspot number differs in every request.
void ApiMapPictureUncached(benchmark::State& state) {
    httplib::Client client("127.0.0.1", page().port());
    client.set_keep_alive(true);
    client.set_read_timeout(60, 0);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const std::string ssn = std::to_string(state.thread_index()) + "." + std::to_string(milliseconds.size() + 1);
        const std::string target = "/api/map.png?date=6-21&hour=7&size=1200x700&ssn=" + ssn;
        const auto start = Clock::now();
        const auto result = client.Get(target);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) state.SkipWithError("a request failed");
    }
    reportLatencies(state, milliseconds);
}
BENCHMARK(ApiMapPictureUncached)->Threads(kClients)->Iterations(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same question as a command line in this process: what HTTP adds.
void PathCommandLineDirectly(benchmark::State& state) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string to = destination(milliseconds.size());
        const auto start = Clock::now();
        runCommandLine({"tarvelo", "path", "--ssn=100", "--date=6-21", "--format=json", "--", to}, out, err);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        benchmark::DoNotOptimize(out);
    }
    reportLatencies(state, milliseconds);
}
BENCHMARK(PathCommandLineDirectly)->Threads(kClients)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
