// SPDX-License-Identifier: GPL-3.0-or-later
// The plain program's cost per case against the bare work of the case: a few
// hundred cases piped into the whole program on the real plain-mode devices
// (keys from a pipe, the transcript to /dev/null), beside the same case's 24
// MUFs computed and printed as text with nothing else, and beside showReport
// for the same case on in-memory devices. The goal is a case within 1.5 times
// the bare work; only runs taken side by side compare, as the cores change
// speed in steps.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/interactive/program_driver.hpp"
#include "console/console.hpp"
#include "console/line_input.hpp"
#include "dialogue/case_record.hpp"
#include "dialogue/stations.hpp"
#include "platform/break_request.hpp"
#include "platform/descriptor_output.hpp"
#include "platform/plain_terminal.hpp"
#include "platform/printer_port.hpp"
#include "platform/tones.hpp"
#include "prediction/day_table.hpp"
#include "report/screen_report.hpp"
#include "support/fake_devices.hpp"

namespace {

using namespace tarvelo;

// Menu entry 1 on June 21, sunspot number 100, no paper copy, no flag; then
// Return for the next case.
constexpr const char* kCaseKeys = "1\n6,21\nS\n100\nN\nN\n\n";

CaseRecord theSameCase() {
    const Stations& stations = builtInStations();
    const Destination& destination = *stations.destination(1);
    CaseRecord record;
    record.transmitter = homeSite(stations.home);
    record.receiver = {destination.label, destination.latitude, destination.longitude};
    record.month = 6.0f;
    record.day = 21.0f;
    record.sunspotNumber = 100.0f;
    return record;
}

// A pipe that already holds every key of the run, its writing end closed.
int pipedKeys(const std::string& keys) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    ::fcntl(fds[1], F_SETPIPE_SZ, static_cast<int>(keys.size()) + 4096);
    const bool written = ::write(fds[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    ::close(fds[1]);
    if (written) return fds[0];
    ::close(fds[0]);
    return -1;
}

void PlainProgramPerCase(benchmark::State& state) {
    const auto cases = static_cast<int>(state.range(0));
    std::string keys;
    for (int i = 0; i < cases; ++i) keys += kCaseKeys;
    keys += "18\n";
    const int nowhere = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        const int input = pipedKeys(keys);
        if (input < 0) {
            state.SkipWithError("no pipe for the keys");
            break;
        }
        platform::DescriptorStream transcript(nowhere);
        platform::PlainTerminal terminal(input, transcript);
        platform::DevicePrinter printer({"/dev/null"});
        platform::SilentTones tones;
        platform::SteadyTime time;
        platform::SignalRequests interrupts;
        Console console(ConsoleDevices{terminal, printer, tones, time, interrupts, true});
        LineInput lineInput(console);
        benchmark::DoNotOptimize(runTarvelo(console, lineInput, builtInStations()));
        terminal.close(console.screen());
        ::close(input);
    }
    ::close(nowhere);
    state.counters["per_case"] =
        benchmark::Counter(cases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainProgramPerCase)->ArgName("cases")->Arg(300)->Unit(benchmark::kMillisecond);

// The floor a case cannot go below: its 24 model runs, each MUF printed as a
// line of text.
void BareMufsOfTheSameCase(benchmark::State& state) {
    const CaseRecord record = theSameCase();
    const Site& tx = record.transmitter;
    const Site& rx = record.receiver;
    std::string text;
    for (auto _ : state) {
        const DayTable table = computeDayTable(modelInputs({tx.latitude, tx.longitude}, {rx.latitude, rx.longitude},
                                                           record.month, record.day, record.sunspotNumber));
        text.clear();
        for (int label = 0; label < kHoursPerDay; ++label) {
            char line[32];
            const int length = std::snprintf(line, sizeof line, "%2d %5.1f\n", label,
                                             static_cast<double>(table[static_cast<std::size_t>(label)]));
            text.append(line, static_cast<std::size_t>(length));
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BareMufsOfTheSameCase)->Unit(benchmark::kMicrosecond);

void ReportOfTheSameCase(benchmark::State& state) {
    const CaseRecord record = theSameCase();
    testing::FakeMachine machine;
    for (auto _ : state) {
        showReport(machine.console, record);
        benchmark::DoNotOptimize(machine.terminal.transcript.data());
        machine.terminal.transcript.clear();
    }
}
BENCHMARK(ReportOfTheSameCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
