// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the whole `map` command as a script runs it, argument parsing and
// writing included: the 1-degree CSV and JSON of all 24 hours (1.55 million
// points) to memory, and the 24-frame GIF at 1200 x 700 to a file, each on
// one thread beside every core. Timed by the clock on the wall, since the
// point is how soon the answer is there; the CPU column is every thread's
// time together, which shows what splitting the work cost.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "prediction/point_map.hpp"

namespace {

void runMap(benchmark::State& state, std::vector<std::string> arguments) {
    const tarvelo::CommandContext context;
    const std::string threads = std::to_string(state.range(0));
    arguments.insert(arguments.end(), {"--threads", threads});
    std::vector<const char*> argv{"tarvelo", "map", "FN31", "--ssn", "100", "--date", "2026-06-21", "--hour", "all"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const tarvelo::CommandLineResult result =
            tarvelo::handleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, context);
        if (result.exitStatus != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
}

void MapCommandCsv(benchmark::State& state) { runMap(state, {"--step", "1", "--format", "csv"}); }

void MapCommandJson(benchmark::State& state) { runMap(state, {"--step", "1", "--format", "json"}); }

void MapCommandGif(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() / "tarvelo-map-benchmark.gif").string();
    runMap(state, {"--plot", file, "--size", "1200x700"});
    std::filesystem::remove(file);
}

void onOneThreadAndEveryCore(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("threads")->Arg(1);
    if (tarvelo::everyCore() > 1) benchmark->Arg(tarvelo::everyCore());
    benchmark->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(MapCommandCsv)->Apply(onOneThreadAndEveryCore);
BENCHMARK(MapCommandJson)->Apply(onOneThreadAndEveryCore);
BENCHMARK(MapCommandGif)->Apply(onOneThreadAndEveryCore);

}  // namespace

BENCHMARK_MAIN();
