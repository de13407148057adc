// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-model properties over random and degenerate cases: the table the
// report draws must always be finite, within the model's bounds, and come
// back (no hang) for anything the dialogue accepts.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/angle_constants.hpp"
#include "geometry/range_bearing.hpp"
#include "model/path_muf.hpp"

namespace tarvelo {
namespace {

// sqrt(6) x 0.9 x 0.8: no ionization, a 24-hour day and a high-latitude
// point, with an obliquity factor of at least 1.
constexpr float kLowestMuf = 1.76f;
constexpr float kHighestRange = 12427.4f;

struct EndPoints {
    float txLatitude, txLongitude, rxLatitude, rxLongitude;  // degrees
};

PathMufInputs inputsFor(const EndPoints& ends, float month, float day, float sunspotNumber) {
    return {degreesToRadians(ends.txLatitude), degreesToRadians(ends.txLongitude),
            degreesToRadians(ends.rxLatitude), degreesToRadians(ends.rxLongitude), month, day, sunspotNumber};
}

void expectSaneCase(const EndPoints& ends, float month, float day, float sunspotNumber) {
    const RangeBearing rangeBearing = computeRangeBearing(ends.txLatitude, ends.txLongitude, ends.rxLatitude,
                                                          ends.rxLongitude);
    ASSERT_GE(rangeBearing.rangeMiles, 0.0f);
    ASSERT_LE(rangeBearing.rangeMiles, kHighestRange);
    ASSERT_GE(rangeBearing.bearingDegrees, 0.0f);
    ASSERT_LE(rangeBearing.bearingDegrees, 360.0f);

    const PathMufInputs inputs = inputsFor(ends, month, day, sunspotNumber);
    for (float hour = 0.0f; hour < 24.0f; hour += 1.0f) {
        const float muf = computePathMuf(inputs, hour);
        ASSERT_TRUE(std::isfinite(muf)) << "hour " << hour;
        ASSERT_GE(muf, kLowestMuf) << "hour " << hour;
        ASSERT_LE(muf, 100.0f) << "hour " << hour;
    }
}

TEST(ModelProperties, RandomCasesStayFiniteAndBounded) {
    std::mt19937 generator(19890417u);
    std::uniform_real_distribution<float> latitude(-90.0f, 90.0f);
    std::uniform_real_distribution<float> longitude(-360.0f, 360.0f);
    std::uniform_real_distribution<float> month(1.0f, 12.0f);
    std::uniform_real_distribution<float> day(1.0f, 31.0f);
    std::uniform_real_distribution<float> ordinarySunspots(0.0f, 300.0f);
    std::uniform_real_distribution<float> sunspotDecades(0.0f, 38.2f);  // up to about 1.6E+38
    std::bernoulli_distribution extreme(0.1);

    for (int trial = 0; trial < 3000; ++trial) {
        const EndPoints ends{latitude(generator), longitude(generator), latitude(generator), longitude(generator)};
        const float sunspotNumber =
            extreme(generator) ? std::pow(10.0f, sunspotDecades(generator)) : ordinarySunspots(generator);
        const float caseMonth = month(generator);
        const float caseDay = day(generator);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << ends.txLatitude << "," << ends.txLongitude
                                        << " -> " << ends.rxLatitude << "," << ends.rxLongitude << " month "
                                        << caseMonth << " day " << caseDay << " sunspots " << sunspotNumber);
        expectSaneCase(ends, caseMonth, caseDay, sunspotNumber);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(ModelProperties, DegeneratePathsGiveDefinedResults) {
    const EndPoints paths[] = {
        {45.08f, 93.42f, 45.08f, 93.42f},    // coincident
        {90.0f, 0.0f, 90.0f, 0.0f},          // coincident on a pole
        {45.08f, 93.42f, -45.08f, -86.58f},  // antipodal
        {0.0f, 0.0f, 0.0f, 180.0f},          // antipodal on the equator
        {90.0f, 0.0f, -90.0f, 0.0f},         // pole to pole
        {90.0f, 10.0f, 40.0f, 80.0f},        // transmitter on a pole
        {-90.0f, 10.0f, 40.0f, 80.0f},
        {40.0f, 80.0f, 90.0f, 10.0f},  // receiver on a pole
        {40.0f, 80.0f, -90.0f, 0.0f},
        {60.0f, 0.0f, 60.0f, 180.0f},  // across a pole
        {70.0f, 10.0f, 80.0f, -170.0f},
        {-60.0f, 45.0f, -60.0f, -135.0f},
        {10.0f, 360.0f, 10.0f, -360.0f},  // a full turn apart: coincident
        {0.0f, 0.0f, 0.0f, 36.03f},       // about one hop along the equator
    };
    for (const EndPoints& ends : paths) {
        for (float month : {1.0f, 6.0f, 12.0f}) {
            SCOPED_TRACE(testing::Message() << ends.txLatitude << "," << ends.txLongitude << " -> "
                                            << ends.rxLatitude << "," << ends.rxLongitude << " month " << month);
            expectSaneCase(ends, month, 21.0f, 100.0f);
            expectSaneCase(ends, month, 21.0f, 0.0f);
        }
    }
}

}  // namespace
}  // namespace tarvelo
