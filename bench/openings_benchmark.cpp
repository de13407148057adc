// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a year of openings: 366 days to the 15 preset destinations on the
// 11 bands. The sweep on one thread beside the sweep on every core, each
// with the openings found in its days; then the whole command, from its
// arguments to the CSV text in memory. Each reports the time per path-day
// as "path_day".

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/cli/command_line.hpp"
#include "app/views/openings.hpp"
#include "dialogue/stations.hpp"
#include "prediction/point_map.hpp"
#include "prediction/sweep.hpp"

namespace {

constexpr int kDays = 366;

tarvelo::OpeningsView yearView() {
    tarvelo::OpeningsView view;
    view.from = tarvelo::homeSite(tarvelo::builtInStations().home);
    view.targets = tarvelo::destinationSites(tarvelo::builtInStations());
    for (int day = 0; day < kDays; ++day) view.dates.push_back(tarvelo::addDays({2027, 1, 1}, day));
    view.bands = {tarvelo::kAmateurBands.rbegin(), tarvelo::kAmateurBands.rend()};
    return view;
}

tarvelo::SweepWork yearWork(const tarvelo::OpeningsView& view) {
    tarvelo::SweepWork work{{view.from.latitude, view.from.longitude}, {}, {}, {}};
    for (const tarvelo::Site& target : view.targets) work.destinations.push_back({target.latitude, target.longitude});
    for (const tarvelo::CalendarDate& date : view.dates) {
        work.dates.push_back({date.month, date.day});
        work.solar.push_back({100.0f, std::nullopt});
    }
    return work;
}

void countPathDays(benchmark::State& state, std::size_t pathDays) {
    state.counters["path_day"] = benchmark::Counter(
        static_cast<double>(pathDays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The sweep on state.range(0) threads (0: every core), then the openings.
void OpeningsYearSweep(benchmark::State& state) {
    tarvelo::OpeningsView view = yearView();
    const tarvelo::SweepWork work = yearWork(view);
    const int threads = state.range(0) == 0 ? tarvelo::everyCore() : static_cast<int>(state.range(0));
    for (auto _ : state) {
        view.rows = tarvelo::runSweep(work, threads);
        benchmark::DoNotOptimize(tarvelo::viewOpenings(view));
    }
    state.SetLabel(std::to_string(threads) + " threads");
    countPathDays(state, view.targets.size() * view.dates.size());
}
BENCHMARK(OpeningsYearSweep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// `tarvelo openings all --band all --date 2027-01-01 --days 366 --ssn 100
// --format csv`, its answer written to memory.
void OpeningsYearCommand(benchmark::State& state) {
    const char* const args[] = {"tarvelo", "openings", "all", "--band", "all", "--date", "2027-01-01", "--days",
                                "366", "--ssn", "100", "--format", "csv"};
    const tarvelo::CommandContext context;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const auto result = tarvelo::handleCommandLine(static_cast<int>(std::size(args)), args, out, err, context);
        if (result.exitStatus != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
    countPathDays(state, std::size_t{15} * kDays);
}
BENCHMARK(OpeningsYearCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
