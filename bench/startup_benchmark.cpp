// SPDX-License-Identifier: GPL-3.0-or-later
// Time from start-up to the main menu (and out again through Exit Program),
// with the short pause skipped as in plain mode.

#include <benchmark/benchmark.h>

#include "app/interactive/program_driver.hpp"
#include "console/line_input.hpp"
#include "support/fake_devices.hpp"

namespace {

void StartToMenuAndExit(benchmark::State& state) {
    for (auto _ : state) {
        tarvelo::testing::FakeMachine machine;
        machine.terminal.typeKeys("18\n");
        tarvelo::LineInput input(machine.console);
        benchmark::DoNotOptimize(tarvelo::runTarvelo(machine.console, input, tarvelo::builtInStations()));
    }
}
BENCHMARK(StartToMenuAndExit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
