// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a map's picture beside the model runs of its pixels: a one-hour
// 1200 x 700 azimuthal PNG on one thread, with the same pixels' points run
// through the model alone on one thread; and all 24 hours as an animated GIF
// at the same size on 8 threads, timed by the clock on the wall.

#include <benchmark/benchmark.h>

#include "app/pictures/map_picture.hpp"
#include "dialogue/stations.hpp"
#include "prediction/point_map.hpp"

namespace {

constexpr int kHour = 14;

tarvelo::MapPicture homeMap(std::vector<int> hours, int threads) {
    const tarvelo::Stations& stations = tarvelo::builtInStations();
    tarvelo::MapPicture map;
    map.from = tarvelo::homeSite(stations.home);
    map.date = {6, 21};
    map.year = 2026;
    map.solar = {100.0f, std::nullopt};
    map.hourLabels = std::move(hours);
    map.marks = {tarvelo::destinationSite(*stations.destination(5))};
    map.threads = threads;
    return map;
}

void countPixels(benchmark::State& state, std::size_t pixels) {
    state.counters["pixels"] = static_cast<double>(pixels);
}

// The model alone: range, bearing and the hour's MUF at each pixel's point.
void PixelModelRuns(benchmark::State& state) {
    const tarvelo::MapPicture map = homeMap({kHour}, 1);
    const std::vector<tarvelo::Position> points =
        tarvelo::mapPixelPositions(tarvelo::mapLayout(map, {}).frame);
    const tarvelo::PointMapWork work{{map.from.latitude, map.from.longitude}, map.date, map.solar, map.hourLabels,
                                     points};
    for (auto _ : state) benchmark::DoNotOptimize(tarvelo::computePointMap(work, 1));
    countPixels(state, points.size());
}
BENCHMARK(PixelModelRuns)->Unit(benchmark::kMillisecond);

// The whole picture: projection, model, colours, overlay, key and PNG.
void OneHourAzimuthalPng(benchmark::State& state) {
    const tarvelo::MapPicture map = homeMap({kHour}, 1);
    for (auto _ : state) benchmark::DoNotOptimize(tarvelo::renderMapPicture(map, tarvelo::PictureFormat::png, {}));
}
BENCHMARK(OneHourAzimuthalPng)->Unit(benchmark::kMillisecond);

void AllHoursGif(benchmark::State& state) {
    const tarvelo::MapPicture map = homeMap(tarvelo::everyHourLabel(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tarvelo::renderMapPicture(map, tarvelo::PictureFormat::gif, {}));
}
BENCHMARK(AllHoursGif)->ArgName("threads")->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
