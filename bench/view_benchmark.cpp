// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the year view to every preset destination, written as CSV to
// memory (15 paths x 12 days x 24 hours), beside the model's own cost of the
// same 180 path-days. Each reports the time per path-day as "path_day".

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/cli/command_line.hpp"
#include "app/formats/view_formats.hpp"
#include "app/views/view_table.hpp"
#include "dialogue/stations.hpp"
#include "prediction/sweep.hpp"

namespace {

constexpr float kSunspotNumber = 100.0f;

const tarvelo::Site& home() {
    static const tarvelo::Site site = tarvelo::homeSite(tarvelo::builtInStations().home);
    return site;
}

const std::vector<tarvelo::Site>& presets() {
    static const std::vector<tarvelo::Site> sites = tarvelo::destinationSites(tarvelo::builtInStations());
    return sites;
}

tarvelo::Position position(const tarvelo::Site& site) { return {site.latitude, site.longitude}; }

void countPathDays(benchmark::State& state, std::size_t pathDays) {
    state.counters["path_day"] = benchmark::Counter(
        static_cast<double>(pathDays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The model alone: the 24 hourly MUFs of each path-day, nothing kept.
void YearModelOnly(benchmark::State& state) {
    const std::vector<tarvelo::PathDate> dates = tarvelo::monthsOnDay(15);
    for (auto _ : state) {
        for (const tarvelo::Site& receiver : presets()) {
            for (const tarvelo::PathDate& date : dates) {
                benchmark::DoNotOptimize(tarvelo::computeDayTable(tarvelo::modelInputs(
                    position(home()), position(receiver), static_cast<float>(date.month),
                    static_cast<float>(date.day), kSunspotNumber)));
            }
        }
    }
    countPathDays(state, presets().size() * dates.size());
}
BENCHMARK(YearModelOnly)->Unit(benchmark::kMicrosecond);

// What `tarvelo year home N --ssn 100 --format csv` does for each preset N
// once its arguments are read: the sweep, then the CSV text.
void YearCsvToMemory(benchmark::State& state) {
    const std::vector<tarvelo::PathDate> dates = tarvelo::monthsOnDay(15);
    for (auto _ : state) {
        for (const tarvelo::Site& receiver : presets()) {
            const tarvelo::SweepWork work{position(home()), {position(receiver)}, dates,
                                          std::vector<tarvelo::SolarActivity>(dates.size(), {kSunspotNumber, std::nullopt})};
            const tarvelo::PlanningView view{
                &tarvelo::kYearView, home(), {receiver}, tarvelo::runSweep(work), {}, std::nullopt, false,
                std::nullopt, std::nullopt, {}};
            benchmark::DoNotOptimize(tarvelo::viewCsv(view));
        }
    }
    countPathDays(state, presets().size() * dates.size());
}
BENCHMARK(YearCsvToMemory)->Unit(benchmark::kMicrosecond);

// The whole command as a script runs it, argument parsing included, with
// standard output in memory.
void YearCommandCsv(benchmark::State& state) {
    const tarvelo::CommandContext context;
    for (auto _ : state) {
        for (std::size_t preset = 1; preset <= presets().size(); ++preset) {
            const std::string number = std::to_string(preset);
            const char* const argv[] = {"tarvelo", "year", number.c_str(), "--ssn", "100", "--format", "csv"};
            std::ostringstream out;
            std::ostringstream err;
            benchmark::DoNotOptimize(tarvelo::handleCommandLine(7, argv, out, err, context));
            benchmark::DoNotOptimize(out.str().size());
        }
    }
    countPathDays(state, presets().size() * 12);
}
BENCHMARK(YearCommandCsv)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
