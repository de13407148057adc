// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of `tarvelo verify` on a month of generated soundings: 60 stations,
// 30 days, a sounding every 7.5 minutes (345,600 lines of CSV), with --fit,
// --nowcast 3 and --rolling 24, from the file to the CSV in memory, on
// every core. The goal is under 2 s ("goal_s"). Beside it: the same without
// the fits, and one station-date's fit by the search against the full scan
// in steps of 0.1 that it stands in for.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "prediction/civil_date.hpp"
#include "prediction/sounding_check.hpp"

namespace {

constexpr int kStations = 60;
constexpr int kDays = 30;
constexpr int kSoundingsPerHour = 8;
const int kFirstDay = tarvelo::dayNumberOf({2026, 2, 1});

struct Station {
    std::string code;
    double north;
    double east;
};

std::vector<Station> stations() {
    std::vector<Station> list;
    for (int index = 0; index < kStations; ++index) {
        // Spread over the inhabited latitudes and every longitude.
        list.push_back({"GS" + std::to_string(100 + index), -55.0 + (index * 37) % 125 + 0.25,
                        -180.0 + (index * 211) % 360 + 0.5});
    }
    return list;
}

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// What each station would measure if the model were right at a sunspot
// number that wanders from day to day and station to station, with the
// scatter of autoscaled soundings about it.
std::string generatedSoundings() {
    std::mt19937 random(2026);
    std::normal_distribution<float> scatter(0.0f, 1.2f);
    std::string csv = "station_id,time,cs,fof2,MUFD\n";
    int index = 0;
    for (const Station& station : stations()) {
        tarvelo::StationModel model(tarvelo::stationPaths(station.north, station.east));
        for (int day = kFirstDay; day < kFirstDay + kDays; ++day) {
            const float sunspots = static_cast<float>(90.0 + 50.0 * std::sin(day * 0.7 + index));
            const tarvelo::CivilDate date = tarvelo::civilDateOf(day);
            const std::string dateText =
                std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day) + " ";
            for (int hour = 0; hour < tarvelo::kHoursPerDay; ++hour) {
                const float muf = model.predicted(day, hour, sunspots);
                for (int sounding = 0; sounding < kSoundingsPerHour; ++sounding) {
                    const int seconds = sounding * 450;
                    const float measured = std::max(1.0f, muf + scatter(random));
                    char line[128];
                    std::snprintf(line, sizeof line, "%s,%s%s:%s:%s+00:00,%d,5.1,%.3f\n", station.code.c_str(),
                                  dateText.c_str(), twoDigits(hour).c_str(), twoDigits(seconds / 60).c_str(),
                                  twoDigits(seconds % 60).c_str(), 60 + sounding * 5, static_cast<double>(measured));
                    csv += line;
                }
            }
        }
        ++index;
    }
    return csv;
}

// Written once, and removed when the benchmarks end.
struct SoundingFile {
    std::string path =
        (std::filesystem::temp_directory_path() / ("verify-benchmark-" + std::to_string(::getpid()) + ".csv")).string();
    SoundingFile() { std::ofstream(path) << generatedSoundings(); }
    ~SoundingFile() { std::filesystem::remove(path); }
};

const std::string& soundingFile() {
    static const SoundingFile file;
    return file.path;
}

std::string locationText(const Station& station) {
    char text[64];
    std::snprintf(text, sizeof text, "%s=%.2f%c,%.2f%c", station.code.c_str(), std::fabs(station.north),
                  station.north < 0 ? 'S' : 'N', std::fabs(station.east), station.east < 0 ? 'W' : 'E');
    return text;
}

void runVerify(benchmark::State& state, const std::vector<std::string>& options) {
    std::vector<std::string> words = {"tarvelo", "verify", soundingFile(), "--ssn", "100", "--format", "csv"};
    words.insert(words.end(), options.begin(), options.end());
    for (const Station& station : stations()) words.insert(words.end(), {"--station", locationText(station)});
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const auto result = tarvelo::handleCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, {});
        if (result.exitStatus != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["goal_s"] = 2.0;
}

void VerifyFitNowcastRolling(benchmark::State& state) {
    runVerify(state, {"--fit", "--nowcast", "3", "--rolling", "24"});
}
BENCHMARK(VerifyFitNowcastRolling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void VerifyGivenActivityOnly(benchmark::State& state) { runVerify(state, {}); }
BENCHMARK(VerifyGivenActivityOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One station-date measured at SSN 123.4 with scatter, fitted afresh each
// time: by the search, and by the full scan of 3001 sunspot numbers.
std::vector<tarvelo::FitHour> oneDay(tarvelo::StationModel& model) {
    std::vector<tarvelo::FitHour> hours;
    for (int hour = 0; hour < tarvelo::kHoursPerDay; ++hour)
        hours.push_back({kFirstDay, hour, model.predicted(kFirstDay, hour, 123.4f) + ((hour % 3) - 1) * 0.8f});
    return hours;
}

void FitOneDateBySearch(benchmark::State& state) {
    for (auto _ : state) {
        tarvelo::StationModel model(tarvelo::stationPaths(42.6, -71.5));
        const std::vector<tarvelo::FitHour> hours = oneDay(model);
        benchmark::DoNotOptimize(tarvelo::fitSunspots(model, hours));
    }
}
BENCHMARK(FitOneDateBySearch)->Unit(benchmark::kMicrosecond);

void FitOneDateByFullScan(benchmark::State& state) {
    for (auto _ : state) {
        tarvelo::StationModel model(tarvelo::stationPaths(42.6, -71.5));
        const std::vector<tarvelo::FitHour> hours = oneDay(model);
        double least = INFINITY;
        for (int tenths = 0; tenths <= tarvelo::kMostSunspotTenths; ++tenths)
            least = std::min(least, tarvelo::squaredErrors(model, hours, tarvelo::sunspotsOfTenths(tenths)));
        benchmark::DoNotOptimize(least);
    }
}
BENCHMARK(FitOneDateByFullScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
