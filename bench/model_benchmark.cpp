// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one report's table: 24 calls of the path MUF, the way the screen
// report makes them (model hour 23 first, then 0 to 22).

#include <benchmark/benchmark.h>

#include "geometry/angle_constants.hpp"
#include "model/path_muf.hpp"

namespace {

using tarvelo::kDegreeFactor;

tarvelo::PathMufInputs caseFrom(float rxLatitude, float rxLongitude) {
    return {45.08f * kDegreeFactor, 93.42f * kDegreeFactor, rxLatitude * kDegreeFactor, rxLongitude * kDegreeFactor,
            6.0f, 21.0f, 100.0f};
}

void runTable(benchmark::State& state, const tarvelo::PathMufInputs& inputs) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarvelo::computePathMuf(inputs, 23.0f));
        for (int hour = 0; hour < 23; ++hour) {
            benchmark::DoNotOptimize(tarvelo::computePathMuf(inputs, static_cast<float>(hour)));
        }
    }
}

// One hop, one control point: the default transmitter to 38 N 75 W.
void BM_TableOneHop(benchmark::State& state) { runTable(state, caseFrom(38.0f, 75.0f)); }

// Two control points: the default transmitter to 38 S 145 E, about 9440 miles.
void BM_TableLongPath(benchmark::State& state) { runTable(state, caseFrom(-38.0f, -145.0f)); }

BENCHMARK(BM_TableOneHop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableLongPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
