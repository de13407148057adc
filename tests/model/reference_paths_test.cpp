// The model's results for a set of reference paths, every bit of them.
//
// The model's arithmetic is literal single precision: float elementary
// functions, no fused multiply-adds, every product and sum in its written
// order. A reordered product, a contracted multiply-add or a double
// intermediate moves the last bits of many hourly MUFs while every printed
// figure and every tolerance test stays the same, so these values are kept
// as hex float literals and compared exactly. They were taken from the model
// when it reproduced every worked value, and the last test checks that the
// table still holds those values.
//
// The paths cover one and two control points, the hop factors just above one
// hop where the two-point rule is used directly, a path across the pole, a
// path close to the antipode, both hemispheres, a control point where the sun
// stays down, a midnight sun, the MUF ceiling and the largest sunspot number,
// both ends of the year and a receiver longitude below -180 degrees. The
// last path is one of the few whose MUFs change with the last bit of the
// equation of time, which is small beside the longitude's hours it is added
// to.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "geometry/angle_constants.hpp"
#include "geometry/range_bearing.hpp"
#include "model/path_muf.hpp"

namespace tarvelo {
namespace {

struct EndPoints {
    float txLatitude, txLongitude, rxLatitude, rxLongitude;  // degrees, north and west positive
};

struct ReferencePath {
    const char* name;
    EndPoints ends;
    float month, day, sunspotNumber;
    float rangeMiles, bearingDegrees;
    std::array<float, 24> hourlyMuf;  // UTC hours 0 to 23
};

const ReferencePath kReferencePaths[] = {
    {"one hop (worked case)",
     {45.08f, 93.42f, 38.0f, 75.0f},
     6.0f, 21.0f, 100.0f,
     0x1.0aa966p+10f, 0x1.bb441p+6f,
     {0x1.687b74p+4f, 0x1.62ae0cp+4f, 0x1.5a64a6p+4f, 0x1.4d93b2p+4f, 0x1.2bc79p+4f, 0x1.0e8c9ap+4f,
      0x1.eac4eep+3f, 0x1.bfaba6p+3f, 0x1.9afc86p+3f, 0x1.93499cp+3f, 0x1.99a5fp+3f, 0x1.d9c11ap+3f,
      0x1.0719c4p+4f, 0x1.1d0802p+4f, 0x1.2f8758p+4f, 0x1.3f1f74p+4f, 0x1.4c28fep+4f, 0x1.56dfc4p+4f,
      0x1.5f6c78p+4f, 0x1.65ea0cp+4f, 0x1.6a68dcp+4f, 0x1.6cf032p+4f, 0x1.6d7ebep+4f, 0x1.6c09d4p+4f}},
    {"short one hop",
     {45.08f, 93.42f, 46.0f, 92.0f},
     3.0f, 1.0f, 0.0f,
     0x1.7635b6p+6f, 0x1.75e1ap+5f,
     {0x1.2734fep+2f, 0x1.d55aa2p+1f, 0x1.698036p+1f, 0x1.557b56p+1f, 0x1.4509b8p+1f, 0x1.37a18cp+1f,
      0x1.2cc6aep+1f, 0x1.240afcp+1f, 0x1.1d0e66p+1f, 0x1.177e7cp+1f, 0x1.131598p+1f, 0x1.0f99b8p+1f,
      0x1.d4f48ap+1f, 0x1.27197ep+2f, 0x1.47668ep+2f, 0x1.5cb2bap+2f, 0x1.6b0d2ap+2f, 0x1.740c24p+2f,
      0x1.78673ap+2f, 0x1.7868aep+2f, 0x1.741094p+2f, 0x1.6b14ecp+2f, 0x1.5cbe7ap+2f, 0x1.4777e6p+2f}},
    {"two points to London",
     {45.08f, 93.42f, 51.5f, -0.1f},
     3.0f, 15.0f, 50.0f,
     0x1.f62646p+11f, 0x1.77e57ep+5f,
     {0x1.376b24p+3f, 0x1.2acda8p+3f, 0x1.2098cep+3f, 0x1.186414p+3f, 0x1.11d46cp+3f, 0x1.0c9be8p+3f,
      0x1.0878bep+3f, 0x1.10cfdep+3f, 0x1.0bd3a6p+3f, 0x1.07e106p+3f, 0x1.d8eddep+3f, 0x1.19b516p+4f,
      0x1.347f16p+4f, 0x1.46e07p+4f, 0x1.53bc98p+4f, 0x1.5a868cp+4f, 0x1.5665eap+4f, 0x1.4ed83ap+4f,
      0x1.436272p+4f, 0x1.330bbap+4f, 0x1.1ba898p+4f, 0x1.ed7b98p+3f, 0x1.59c586p+3f, 0x1.46e758p+3f}},
    {"two points to Hawaii",
     {45.08f, 93.42f, 22.0f, 158.0f},
     9.0f, 10.0f, 150.0f,
     0x1.eaf244p+11f, 0x1.0cd0fap+8f,
     {0x1.2d692ep+5f, 0x1.20bdaep+5f, 0x1.0eb44ep+5f, 0x1.e817dap+4f, 0x1.ae36aep+4f, 0x1.87cfa2p+4f,
      0x1.6711c8p+4f, 0x1.4b5634p+4f, 0x1.340384p+4f, 0x1.208c02p+4f, 0x1.106c9ep+4f, 0x1.032c98p+4f,
      0x1.f0bb52p+3f, 0x1.122cf2p+4f, 0x1.04ec8cp+4f, 0x1.525644p+4f, 0x1.a419aap+4f, 0x1.e0401cp+4f,
      0x1.0740dap+5f, 0x1.19393cp+5f, 0x1.27031cp+5f, 0x1.3131aap+5f, 0x1.381cecp+5f, 0x1.360742p+5f}},
    {"hop-factor band",
     {0.0f, 0.0f, 0.0f, 36.038f},
     4.0f, 10.0f, 80.0f,
     0x1.3703a4p+11f, 0x1.0dfff4p+8f,
     {0x1.0c42cep+4f, 0x1.ebba6ap+3f, 0x1.c5ca5p+3f, 0x1.a5e34ap+3f, 0x1.8b433ap+3f, 0x1.7536a6p+3f,
      0x1.631836p+3f, 0x1.7ea60cp+3f, 0x1.dd1354p+3f, 0x1.13a9d2p+4f, 0x1.320b4p+4f, 0x1.4b3be8p+4f,
      0x1.601446p+4f, 0x1.71142ap+4f, 0x1.7e8982p+4f, 0x1.88a2fp+4f, 0x1.8f78fep+4f, 0x1.93123ap+4f,
      0x1.9363f2p+4f, 0x1.904f54p+4f, 0x1.8999e2p+4f, 0x1.68b56ep+4f, 0x1.452ae6p+4f, 0x1.26884p+4f}},
    {"transpolar",
     {70.0f, -20.0f, 61.0f, 150.0f},
     10.0f, 5.0f, 120.0f,
     0x1.a53998p+11f, 0x1.619328p+8f,
     {0x1.30b652p+3f, 0x1.2b1d76p+3f, 0x1.26aeb6p+3f, 0x1.232f02p+3f, 0x1.206de6p+3f, 0x1.6dbcdcp+3f,
      0x1.991458p+3f, 0x1.4f67a6p+3f, 0x1.3a68bcp+3f, 0x1.32648cp+3f, 0x1.2c0056p+3f, 0x1.26ed7cp+3f,
      0x1.661226p+3f, 0x1.a7f958p+3f, 0x1.cc8b5cp+3f, 0x1.e66fc4p+3f, 0x1.e99524p+3f, 0x1.e176cep+3f,
      0x1.d62b08p+3f, 0x1.c713f8p+3f, 0x1.b30012p+3f, 0x1.973324p+3f, 0x1.6a337p+3f, 0x1.37c06ap+3f}},
    {"near-antipodal",
     {45.08f, 93.42f, -45.0f, -86.5f},
     6.0f, 21.0f, 100.0f,
     0x1.8425ap+13f, 0x1.119bb6p+5f,
     {0x1.de4fcp+3f, 0x1.7b3c1cp+4f, 0x1.bab3dcp+4f, 0x1.8c2ae8p+4f, 0x1.67b0dp+4f, 0x1.487d16p+4f,
      0x1.2df69ep+4f, 0x1.17914ep+4f, 0x1.2fe20ap+4f, 0x1.76eb3ap+4f, 0x1.a82584p+4f, 0x1.ccc198p+4f,
      0x1.e8e642p+4f, 0x1.a7f9c8p+4f, 0x1.44f314p+4f, 0x1.327ab4p+4f, 0x1.2348d6p+4f, 0x1.16e0c2p+4f,
      0x1.0cd1c6p+4f, 0x1.04b798p+4f, 0x1.fc74e2p+3f, 0x1.f21d8cp+3f, 0x1.e9e918p+3f, 0x1.e36c92p+3f}},
    {"opposite hemispheres",
     {45.08f, 93.42f, -38.0f, -145.0f},
     11.0f, 20.0f, 60.0f,
     0x1.26db72p+13f, 0x1.02038ap+8f,
     {0x1.e5aca4p+4f, 0x1.a41bf8p+4f, 0x1.231138p+4f, 0x1.12257ep+4f, 0x1.04351cp+4f, 0x1.f19f76p+3f,
      0x1.df1f3ap+3f, 0x1.d033fap+3f, 0x1.c43e4ep+3f, 0x1.bab494p+3f, 0x1.b321eap+3f, 0x1.ad2464p+3f,
      0x1.a86b12p+3f, 0x1.a4b3dap+3f, 0x1.5b8bf4p+4f, 0x1.412dacp+4f, 0x1.2b095ep+4f, 0x1.1a2038p+4f,
      0x1.242534p+4f, 0x1.6013ep+4f, 0x1.9076dap+4f, 0x1.b8c9a4p+4f, 0x1.daceecp+4f, 0x1.f789fcp+4f}},
    {"southern hemisphere",
     {-33.9f, -151.2f, -34.6f, 58.4f},
     12.0f, 21.0f, 90.0f,
     0x1.c9d5c6p+12f, 0x1.35edecp+7f,
     {0x1.a5be6cp+4f, 0x1.9af908p+4f, 0x1.8d2a04p+4f, 0x1.7b8c9p+4f, 0x1.60d01p+4f, 0x1.3e650cp+4f,
      0x1.29921ep+4f, 0x1.29921ep+4f, 0x1.29921ep+4f, 0x1.3657d6p+4f, 0x1.524f56p+4f, 0x1.695d02p+4f,
      0x1.6ffd1ep+4f, 0x1.4b9bb8p+4f, 0x1.2c3caep+4f, 0x1.21bf46p+4f, 0x1.21bf46p+4f, 0x1.21bf46p+4f,
      0x1.418a8p+4f, 0x1.5c248p+4f, 0x1.722de4p+4f, 0x1.84841p+4f, 0x1.93b7e6p+4f, 0x1.a02c4ep+4f}},
    {"equator end point",
     {0.0f, 78.5f, 40.0f, -116.4f},
     7.0f, 4.0f, 30.0f,
     0x1.293686p+13f, 0x1.56f6a2p+8f,
     {0x1.798a86p+4f, 0x1.844454p+4f, 0x1.8c5caap+4f, 0x1.87becep+4f, 0x1.62a232p+4f, 0x1.42c9fp+4f,
      0x1.279f18p+4f, 0x1.109832p+4f, 0x1.fa6df8p+3f, 0x1.da0dbap+3f, 0x1.c029a8p+3f, 0x1.defef6p+3f,
      0x1.21fc66p+4f, 0x1.47b62ap+4f, 0x1.293336p+4f, 0x1.0d6362p+4f, 0x1.eb1cb4p+3f, 0x1.c282f8p+3f,
      0x1.bde022p+3f, 0x1.0341b6p+4f, 0x1.2870a2p+4f, 0x1.4484f2p+4f, 0x1.5a70cep+4f, 0x1.6bcc5p+4f}},
    {"sunspot number at the ceiling",
     {45.08f, 93.42f, 36.0f, -140.0f},
     6.0f, 21.0f, 1100.0f,
     0x1.719b3ap+12f, 0x1.3f57a8p+8f,
     {0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.81d6d6p+6f, 0x1.68657cp+6f,
      0x1.4623c4p+6f, 0x1.27abdep+6f, 0x1.0d915ep+6f, 0x1.eeacb8p+5f, 0x1.d88694p+5f, 0x1.087f6p+6f,
      0x1.38160ep+6f, 0x1.59e4fep+6f, 0x1.38692p+6f, 0x1.214058p+6f, 0x1.214058p+6f, 0x1.214058p+6f,
      0x1.322508p+6f, 0x1.4ec2dap+6f, 0x1.6658f2p+6f, 0x1.79f3acp+6f, 0x1.8a3e84p+6f, 0x1.9p+6f}},
    {"huge sunspot number",
     {45.08f, 93.42f, 36.0f, -140.0f},
     6.0f, 21.0f, 0x1.fffffep+127f,
     0x1.719b3ap+12f, 0x1.3f57a8p+8f,
     {0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f,
      0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f,
      0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f,
      0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f}},
    {"first day of the year",
     {78.2f, -15.6f, 82.5f, 62.3f},
     1.0f, 1.0f, 10.0f,
     0x1.b1686ep+9f, 0x1.440b94p+8f,
     {0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f,
      0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f,
      0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f,
      0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f, 0x1.f9f834p+1f}},
    {"last day of the year",
     {-60.0f, 60.0f, -75.0f, -160.0f},
     12.0f, 31.0f, 200.0f,
     0x1.6eb464p+11f, 0x1.8484a6p+7f,
     {0x1.7810ccp+4f, 0x1.55e3d6p+4f, 0x1.1c052ap+4f, 0x1.a6c04ep+3f, 0x1.9093dcp+3f, 0x1.7e6b52p+3f,
      0x1.6fa824p+3f, 0x1.63bc5cp+3f, 0x1.5a2adep+3f, 0x1.5d2236p+3f, 0x1.6ce58p+3f, 0x1.30c49ap+4f,
      0x1.5c9f6ep+4f, 0x1.793a9cp+4f, 0x1.8df578p+4f, 0x1.9d5f4cp+4f, 0x1.a8a8e2p+4f, 0x1.b073d2p+4f,
      0x1.b5196cp+4f, 0x1.b6c7f2p+4f, 0x1.b58efep+4f, 0x1.af5d34p+4f, 0x1.a217f2p+4f, 0x1.9033a4p+4f}},
    {"receiver beyond -180",
     {40.0f, -30.0f, 45.0f, -350.0f},
     8.5f, 15.5f, 70.0f,
     0x1.fef676p+10f, 0x1.250f3ep+8f,
     {0x1.f87968p+3f, 0x1.d827e4p+3f, 0x1.bd5d5cp+3f, 0x1.a753b2p+3f, 0x1.122862p+4f, 0x1.6152dcp+4f,
      0x1.9523c4p+4f, 0x1.ba1472p+4f, 0x1.d53b94p+4f, 0x1.e922fep+4f, 0x1.f72e48p+4f, 0x1.00133ep+5f,
      0x1.023ca6p+5f, 0x1.022bp+5f, 0x1.ffb88ap+4f, 0x1.f6667ap+4f, 0x1.e7db04p+4f, 0x1.d31196p+4f,
      0x1.b5f516p+4f, 0x1.8b72e2p+4f, 0x1.61708p+4f, 0x1.41aae8p+4f, 0x1.268f36p+4f, 0x1.0f9468p+4f}},
    {"equation of time to the last bit",
     {36.02f, 86.18f, -15.71f, 160.51f},
     11.0f, 2.0f, 208.0f,
     0x1.77b9c2p+12f, 0x1.f0460ep+7f,
     {0x1.7a5p+5f, 0x1.43783ap+5f, 0x1.11c8aap+5f, 0x1.f7802ep+4f, 0x1.d24e36p+4f, 0x1.b32428p+4f,
      0x1.993ad8p+4f, 0x1.83da56p+4f, 0x1.7259cap+4f, 0x1.641feep+4f, 0x1.58a398p+4f, 0x1.4f6bf2p+4f,
      0x1.481056p+4f, 0x1.974076p+4f, 0x1.822b64p+4f, 0x1.8491eap+4f, 0x1.f105dep+4f, 0x1.226518p+5f,
      0x1.4463c4p+5f, 0x1.607832p+5f, 0x1.77af24p+5f, 0x1.8aa5aap+5f, 0x1.99bba4p+5f, 0x1.9b642ep+5f}}
};

PathMufInputs inputsFor(const ReferencePath& path) {
    const EndPoints& ends = path.ends;
    return {degreesToRadians(ends.txLatitude),
            degreesToRadians(ends.txLongitude),
            degreesToRadians(ends.rxLatitude),
            degreesToRadians(ends.rxLongitude),
            path.month,
            path.day,
            path.sunspotNumber};
}

const ReferencePath& referencePath(std::string_view name) {
    for (const ReferencePath& path : kReferencePaths) {
        if (name == path.name) {
            return path;
        }
    }
    ADD_FAILURE() << "no reference path named " << name;
    return kReferencePaths[0];
}

void expectSameBits(const char* quantity, float actual, float expected) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
        << quantity << " " << std::hexfloat << actual << " where " << expected << " was expected";
}

TEST(ReferencePaths, EveryBitOfRangeBearingAndHourlyMuf) {
    for (const ReferencePath& path : kReferencePaths) {
        SCOPED_TRACE(path.name);
        const RangeBearing rangeBearing = computeRangeBearing(path.ends.txLatitude, path.ends.txLongitude,
                                                              path.ends.rxLatitude, path.ends.rxLongitude);
        expectSameBits("range", rangeBearing.rangeMiles, path.rangeMiles);
        expectSameBits("bearing", rangeBearing.bearingDegrees, path.bearingDegrees);

        const PathMufInputs inputs = inputsFor(path);
        for (int hour = 0; hour < 24; ++hour) {
            SCOPED_TRACE(testing::Message() << "hour " << hour);
            expectSameBits("MUF", computePathMuf(inputs, static_cast<float>(hour)), path.hourlyMuf[hour]);
        }
    }
}

TEST(ReferencePaths, TableHoldsTheWorkedValues) {
    // Ranges in whole miles or to three figures, bearings as the report
    // prints them: the largest whole number not above the value plus 0.5.
    struct WorkedPath {
        const char* name;
        float range, rangeHalfUnit;
        float bearing;
    };
    const WorkedPath paths[] = {
        {"one hop (worked case)", 1070.0f, 5.0f, 111.0f}, {"short one hop", 94.0f, 0.5f, 47.0f},
        {"two points to London", 4020.0f, 5.0f, 47.0f},   {"two points to Hawaii", 3930.0f, 5.0f, 269.0f},
        {"opposite hemispheres", 9440.0f, 5.0f, 258.0f},  {"sunspot number at the ceiling", 5910.0f, 5.0f, 319.0f},
    };
    for (const WorkedPath& worked : paths) {
        SCOPED_TRACE(worked.name);
        const ReferencePath& path = referencePath(worked.name);
        EXPECT_NEAR(path.rangeMiles, worked.range, worked.rangeHalfUnit);
        EXPECT_EQ(std::floor(path.bearingDegrees + 0.5f), worked.bearing);
    }

    // Hourly MUFs of the worked case to one decimal. At hour 3 the worked
    // value 20.9 is a second rounding of 20.85 (the report shows 20.8), so
    // that hour is checked to four figures.
    struct WorkedMuf {
        int hour;
        float muf, halfUnit;
    };
    const WorkedMuf mufs[] = {
        {0, 22.5f, 0.05f}, {3, 20.85f, 0.005f}, {9, 12.6f, 0.05f}, {12, 16.4f, 0.05f}, {22, 22.8f, 0.05f},
    };
    const ReferencePath& workedCase = referencePath("one hop (worked case)");
    for (const WorkedMuf& worked : mufs) {
        SCOPED_TRACE(testing::Message() << "hour " << worked.hour);
        EXPECT_NEAR(workedCase.hourlyMuf[worked.hour], worked.muf, worked.halfUnit);
    }
}

}  // namespace
}  // namespace tarvelo
