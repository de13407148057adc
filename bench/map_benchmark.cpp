// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a map: the 1-degree grid (64,800 points) for all 24 hours from the
// home station, beside the day table's own cost of the same 64,800 path-days,
// and on 1 to 8 threads. Each reports the time per path-day as "path_day";
// the threaded runs are timed by the clock on the wall, and their CPU column
// is the whole process's, every thread's time together: on a machine whose
// cores are busy with other work the wall clock shows the cores' share, and
// the CPU time whether splitting the grid cost any work.

#include <benchmark/benchmark.h>

#include "prediction/map_grid.hpp"
#include "prediction/point_map.hpp"

namespace {

const tarvelo::Position kMinneapolis{45.08f, 93.42f};
const tarvelo::PathDate kDate{6, 21};
constexpr float kSunspotNumber = 100.0f;

const std::vector<tarvelo::Position>& oneDegreeGrid() {
    static const std::vector<tarvelo::Position> points = tarvelo::gridPositions(*tarvelo::mapGrid(1.0f));
    return points;
}

void countPathDays(benchmark::State& state) {
    state.counters["path_day"] =
        benchmark::Counter(static_cast<double>(oneDegreeGrid().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The model alone: the day table of each point, nothing kept.
void GridDayTables(benchmark::State& state) {
    for (auto _ : state) {
        for (const tarvelo::Position& point : oneDegreeGrid()) {
            benchmark::DoNotOptimize(tarvelo::computeDayTable(tarvelo::modelInputs(
                kMinneapolis, point, static_cast<float>(kDate.month), static_cast<float>(kDate.day), kSunspotNumber)));
        }
    }
    countPathDays(state);
}
BENCHMARK(GridDayTables)->Unit(benchmark::kMillisecond);

// The map: range, bearing and the 24 MUFs of every point, kept in order.
void GridMapAllHours(benchmark::State& state) {
    const tarvelo::PointMapWork work{
        kMinneapolis, kDate, {kSunspotNumber, std::nullopt}, tarvelo::everyHourLabel(), oneDegreeGrid()};
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvelo::computePointMap(work, threads));
    }
    countPathDays(state);
}
BENCHMARK(GridMapAllHours)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
