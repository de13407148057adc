// SPDX-License-Identifier: GPL-3.0-or-later
// Time from the case's last answer to the fully drawn report: the whole
// screen report of one case (24 model runs), with and without the paper copy,
// on the in-memory devices.

#include <benchmark/benchmark.h>

#include "dialogue/case_record.hpp"
#include "dialogue/stations.hpp"
#include "report/screen_report.hpp"
#include "support/fake_devices.hpp"

namespace {

tarvelo::CaseRecord benchmarkCase(bool hardCopy) {
    tarvelo::CaseRecord record;
    record.transmitter = tarvelo::homeSite(tarvelo::builtInStations().home);
    record.receiver = {"South America (Asuncion, Paraguay)", -25.3f, 58.0f};
    record.month = 6.0f;
    record.day = 21.0f;
    record.sunspotNumber = 100.0f;
    record.hardCopy = hardCopy;
    record.flagOn = true;
    record.flagFrequency = 14.0f;
    return record;
}

void ShowReport(benchmark::State& state) {
    const tarvelo::CaseRecord record = benchmarkCase(state.range(0) != 0);
    tarvelo::testing::FakeMachine machine;
    for (auto _ : state) {
        tarvelo::showReport(machine.console, record);
        benchmark::DoNotOptimize(machine.printer.bytes.data());
        // Keep the recorded output from growing over the iterations.
        machine.terminal.transcript.clear();
        machine.printer.bytes.clear();
    }
}
BENCHMARK(ShowReport)->ArgName("hardCopy")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
