#include "prediction/point_map.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "prediction/map_grid.hpp"
#include "prediction/sweep.hpp"

namespace tarvelo {
namespace {

const PathDate kDate{6, 21};
const SolarActivity kSolar{100.0f, std::nullopt};
const Position kMinneapolis{45.08f, 93.42f};

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The 10-degree grid, and the points where the geometry has its edge cases:
// the transmitter itself, its antipode, the poles, both sides of the
// antimeridian.
std::vector<Position> testPoints() {
    std::vector<Position> points = gridPositions(*mapGrid(10.0f));
    for (const Position point : {kMinneapolis, Position{-45.08f, -86.58f}, Position{90.0f, 0.0f}, Position{-90.0f, 0.0f},
                                 Position{0.125f, 179.875f}, Position{0.125f, -179.875f}})
        points.push_back(point);
    return points;
}

PointMapWork workFor(std::vector<int> hourLabels) { return {kMinneapolis, kDate, kSolar, std::move(hourLabels), testPoints()}; }

// A point's values are those of the path-day `path` computes for it, bit for
// bit, on any number of threads.
TEST(PointMap, EqualsThePathDayOfEveryPointOnAnyThreadCount) {
    const PointMapWork work = workFor(everyHourLabel());
    const std::vector<PathDay> days = runSweep({work.from, work.points, {kDate}, kSolar});
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        const PointMap map = computePointMap(work, threads);
        ASSERT_EQ(map.rangeBearings.size(), work.points.size());
        ASSERT_EQ(map.mufs.size(), 24u);
        for (std::size_t point = 0; point < work.points.size(); ++point) {
            const PathDay& day = days[point];
            ASSERT_EQ(bits(map.rangeBearings[point].rangeMiles), bits(day.rangeBearing.rangeMiles)) << point;
            ASSERT_EQ(bits(map.rangeBearings[point].bearingDegrees), bits(day.rangeBearing.bearingDegrees)) << point;
            for (std::size_t hour = 0; hour < 24; ++hour) {
                ASSERT_TRUE(map.mufs[hour][point].has_value());
                ASSERT_EQ(bits(*map.mufs[hour][point]), bits(day.mufs[hour])) << point << " at " << hour;
            }
        }
    }
}

// Hours asked for alone come back in the order asked, as in the full day.
TEST(PointMap, GivesOnlyTheHoursAskedFor) {
    const PointMap day = computePointMap(workFor(everyHourLabel()), 2);
    const PointMap some = computePointMap(workFor({14, 0, 23}), 2);
    ASSERT_EQ(some.mufs.size(), 3u);
    EXPECT_EQ(some.mufs[0], day.mufs[14]);
    EXPECT_EQ(some.mufs[1], day.mufs[0]);
    EXPECT_EQ(some.mufs[2], day.mufs[23]);
}

// More threads than points, no thread count, and no points at all.
TEST(PointMap, TakesAnyThreadCount) {
    PointMapWork work = workFor({12});
    work.points.resize(3);
    const PointMap one = computePointMap(work, 1);
    for (const int threads : {0, -1, 2, 64}) EXPECT_EQ(computePointMap(work, threads).mufs, one.mufs) << threads;
    work.points.clear();
    const PointMap empty = computePointMap(work, 8);
    EXPECT_TRUE(empty.rangeBearings.empty());
    ASSERT_EQ(empty.mufs.size(), 1u);
    EXPECT_TRUE(empty.mufs[0].empty());
}

}  // namespace
}  // namespace tarvelo
