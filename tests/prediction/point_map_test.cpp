// SPDX-License-Identifier: GPL-3.0-or-later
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

// One hour's MUFs in point order, as bits.
std::vector<std::uint32_t> hourBits(const PointMap& map, std::size_t hour) {
    std::vector<std::uint32_t> values;
    for (std::size_t point = 0; point < map.pointCount(); ++point) values.push_back(bits(map.muf(hour, point).value()));
    return values;
}

// The 10-degree grid, and the points where the geometry has its edge cases:
// the transmitter itself, its antipode, the poles, both sides of the
// antimeridian.
std::vector<Position> testPoints() {
    std::vector<Position> points = gridPositions(*mapGrid(10.0f));
    for (const Position point : {kMinneapolis, Position{-45.08f, -86.58f}, Position{90.0f, 0.0f},
                                 Position{-90.0f, 0.0f}, Position{0.125f, 179.875f}, Position{0.125f, -179.875f}})
        points.push_back(point);
    return points;
}

PointMapWork workFor(std::vector<int> hourLabels) {
    return {kMinneapolis, kDate, kSolar, std::move(hourLabels), testPoints()};
}

// A point's values are those of the path-day `path` computes for it, bit for
// bit, on any number of threads.
TEST(PointMap, EqualsThePathDayOfEveryPointOnAnyThreadCount) {
    const PointMapWork work = workFor(everyHourLabel());
    const std::vector<PathDay> days = runSweep({work.from, work.points, {kDate}, {kSolar}});
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        const PointMap map = computePointMap(work, threads);
        ASSERT_EQ(map.pointCount(), work.points.size());
        ASSERT_EQ(map.hourCount(), 24u);
        for (std::size_t point = 0; point < work.points.size(); ++point) {
            const PathDay& day = days[point];
            const std::optional<RangeBearing> rangeBearing = map.rangeBearing(point);
            ASSERT_TRUE(rangeBearing.has_value());
            ASSERT_EQ(bits(rangeBearing->rangeMiles), bits(day.rangeBearing.rangeMiles)) << point;
            ASSERT_EQ(bits(rangeBearing->bearingDegrees), bits(day.rangeBearing.bearingDegrees)) << point;
            for (std::size_t hour = 0; hour < 24; ++hour) {
                const std::optional<float> muf = map.muf(hour, point);
                ASSERT_TRUE(muf.has_value());
                ASSERT_EQ(bits(*muf), bits(day.mufs[hour])) << point << " at " << hour;
            }
        }
    }
}

// Hours asked for alone come back in the order asked, as in the full day.
TEST(PointMap, GivesOnlyTheHoursAskedFor) {
    const PointMap day = computePointMap(workFor(everyHourLabel()), 2);
    const PointMap some = computePointMap(workFor({14, 0, 23}), 2);
    ASSERT_EQ(some.hourCount(), 3u);
    EXPECT_EQ(hourBits(some, 0), hourBits(day, 14));
    EXPECT_EQ(hourBits(some, 1), hourBits(day, 0));
    EXPECT_EQ(hourBits(some, 2), hourBits(day, 23));
}

// More threads than points, no thread count, and no points at all.
TEST(PointMap, TakesAnyThreadCount) {
    PointMapWork work = workFor({12});
    work.points.resize(3);
    const PointMap one = computePointMap(work, 1);
    for (const int threads : {0, -1, 2, 64})
        EXPECT_EQ(hourBits(computePointMap(work, threads), 0), hourBits(one, 0)) << threads;
    work.points.clear();
    const PointMap empty = computePointMap(work, 8);
    EXPECT_EQ(empty.pointCount(), 0u);
    EXPECT_EQ(empty.hourCount(), 1u);
}

// A point stays without a value until its range and bearing are set.
TEST(PointMap, APointHasNoValueUntilSet) {
    PointMap map(2, 2);
    map.setRangeBearing(1, {100.0f, 90.0f, 0.025f});
    map.setMuf(0, 1, 12.5f);
    map.setMuf(1, 1, 14.0f);
    EXPECT_FALSE(map.rangeBearing(0).has_value());
    EXPECT_FALSE(map.muf(1, 0).has_value());
    EXPECT_EQ(map.rangeBearing(1)->bearingDegrees, 90.0f);
    EXPECT_EQ(map.muf(0, 1), 12.5f);
    EXPECT_EQ(map.muf(1, 1), 14.0f);
}

}  // namespace
}  // namespace tarvelo
