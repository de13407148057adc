// SPDX-License-Identifier: GPL-3.0-or-later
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
// to. A second table holds the same for the long way round.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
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

// The long way round, in the same form: the range and bearing of longPath()
// and the long-path MUF for each hour. The paths: the long way of a one-hop
// short path (the worked case) and of a very short one, whose long path is
// nearly a whole turn; the long way to London; high-latitude ends in the
// polar winter, on the first day of the year; ends half a turn of longitude
// apart, whose long path crosses the South Pole, and a transpolar short
// path whose long path passes near the other pole; the southern hemisphere;
// ends on one meridian, where the side sign is 0; near-antipodal ends, where
// the second point falls short of the receiver's antipode and so lies on the
// side away from the transmitter (on every other path it lies beyond);
// opposite hemispheres; the MUF ceiling; and a receiver longitude below -180
// degrees.
const ReferencePath kLongPaths[] = {
    {"long way of one hop (worked case)",
     {45.08f, 93.42f, 38.0f, 75.0f},
     6.0f, 21.0f, 100.0f,
     0x1.73b074p+14f, 0x1.22d104p+8f,
     {0x1.cb44a2p+4f, 0x1.c85a1cp+4f, 0x1.b12ce2p+4f, 0x1.88a3fp+4f, 0x1.65e7e8p+4f, 0x1.4851acp+4f,
      0x1.2f48b8p+4f, 0x1.1a40bep+4f, 0x1.0d75acp+4f, 0x1.1bebbp+4f, 0x1.20450cp+4f, 0x1.20450cp+4f,
      0x1.257a0ap+4f, 0x1.484024p+4f, 0x1.64ac6ap+4f, 0x1.7c41acp+4f, 0x1.8fea0cp+4f, 0x1.a03da4p+4f,
      0x1.ada3b8p+4f, 0x1.b863e2p+4f, 0x1.c0b004p+4f, 0x1.c6a9d4p+4f, 0x1.ca664ep+4f, 0x1.cbef6cp+4f}},
    {"long way of the shortest path",
     {45.08f, 93.42f, 46.0f, 92.0f},
     3.0f, 1.0f, 0.0f,
     0x1.82e4d4p+14f, 0x1.c57868p+7f,
     {0x1.2e3676p+3f, 0x1.1dd83cp+3f, 0x1.106ab6p+3f, 0x1.057b62p+3f, 0x1.f946cep+2f, 0x1.eb0f82p+2f,
      0x1.dfb28ep+2f, 0x1.d6a868p+2f, 0x1.cf7ee4p+2f, 0x1.c9d718p+2f, 0x1.4ec588p+3f, 0x1.4594f6p+3f,
      0x1.3acb6ap+3f, 0x1.90b8a2p+3f, 0x1.1c981ap+4f, 0x1.249a84p+4f, 0x1.2904a4p+4f, 0x1.2a215cp+4f,
      0x1.2801dap+4f, 0x1.2284c8p+4f, 0x1.1947eap+4f, 0x1.0b74dcp+4f, 0x1.ee3a1ep+3f, 0x1.aca022p+3f}},
    {"long way to London",
     {45.08f, 93.42f, 51.5f, -0.1f},
     3.0f, 15.0f, 50.0f,
     0x1.45964p+14f, 0x1.c5f96p+7f,
     {0x1.a72d84p+3f, 0x1.940a1ap+3f, 0x1.847b64p+3f, 0x1.77eb8cp+3f, 0x1.d88dc4p+3f, 0x1.3a4072p+4f,
      0x1.1fd9bcp+4f, 0x1.097a0ep+4f, 0x1.ed4cf2p+3f, 0x1.cddae4p+3f, 0x1.b3cbep+3f, 0x1.9e5e4ap+3f,
      0x1.8ce12cp+3f, 0x1.0056f2p+4f, 0x1.527138p+4f, 0x1.891a88p+4f, 0x1.b068e2p+4f, 0x1.8e21dap+4f,
      0x1.4a3bd2p+4f, 0x1.2ae14cp+4f, 0x1.12ccbcp+4f, 0x1.fcf1e2p+3f, 0x1.dae0dap+3f, 0x1.be8d02p+3f}},
    {"across the South Pole",
     {50.0f, 10.0f, 40.0f, -170.0f},
     10.0f, 5.0f, 120.0f,
     0x1.23443ap+14f, 0x1.68p+7f,
     {0x1.30f45ap+4f, 0x1.1d72acp+4f, 0x1.0d4776p+4f, 0x1.fff6p+3f, 0x1.ea3f98p+3f, 0x1.d8a5f6p+3f,
      0x1.30a576p+4f, 0x1.a857eap+4f, 0x1.efd2dcp+4f, 0x1.cbd22ep+4f, 0x1.a0cc5cp+4f, 0x1.7beeb4p+4f,
      0x1.5c87dap+4f, 0x1.41f5ep+4f, 0x1.2ba3d6p+4f, 0x1.190812p+4f, 0x1.09a348p+4f, 0x1.fa00a8p+3f,
      0x1.0f195ap+4f, 0x1.740dcep+4f, 0x1.ab2728p+4f, 0x1.84c902p+4f, 0x1.640d48p+4f, 0x1.484e6cp+4f}},
    {"transpolar",
     {70.0f, -20.0f, 61.0f, 150.0f},
     10.0f, 5.0f, 120.0f,
     0x1.4fb3d8p+14f, 0x1.5b265p+7f,
     {0x1.627bp+3f, 0x1.5be046p+3f, 0x1.56a4f6p+3f, 0x1.528396p+3f, 0x1.407ce6p+4f, 0x1.417bd4p+4f,
      0x1.2b3c2ep+4f, 0x1.18b05ep+4f, 0x1.09594cp+4f, 0x1.f9840ep+3f, 0x1.e4ffd8p+3f, 0x1.d46628p+3f,
      0x1.c70d32p+3f, 0x1.bc60f8p+3f, 0x1.b3e2cap+3f, 0x1.ee278cp+3f, 0x1.69c0ep+4f, 0x1.265c1ap+4f,
      0x1.bdb90cp+3f, 0x1.a5c218p+3f, 0x1.921b38p+3f, 0x1.821bf8p+3f, 0x1.752d12p+3f, 0x1.6ac8dp+3f}},
    {"southern hemisphere",
     {-33.9f, -151.2f, -34.6f, 58.4f},
     12.0f, 21.0f, 90.0f,
     0x1.11e598p+14f, 0x1.4ef6f6p+8f,
     {0x1.b803p+4f, 0x1.a71a96p+4f, 0x1.7f70fcp+4f, 0x1.5d72a4p+4f, 0x1.407c58p+4f, 0x1.27f936p+4f,
      0x1.136048p+4f, 0x1.0232fcp+4f, 0x1.f1ebeap+3f, 0x1.1c106ep+4f, 0x1.4f7144p+4f, 0x1.79666p+4f,
      0x1.9c7d74p+4f, 0x1.81924p+4f, 0x1.5f4558p+4f, 0x1.420978p+4f, 0x1.2948f8p+4f, 0x1.147a3ep+4f,
      0x1.031e2ap+4f, 0x1.f0513ep+3f, 0x1.15d4ep+4f, 0x1.4ad51ep+4f, 0x1.75e222p+4f, 0x1.99cae8p+4f}},
    {"along a meridian",
     {60.0f, 20.0f, -40.0f, 20.0f},
     4.0f, 10.0f, 80.0f,
     0x1.187a94p+14f, 0x0p+0f,
     {0x1.965714p+3f, 0x1.89dbfep+3f, 0x1.7fdbcp+3f, 0x1.77e2a6p+3f, 0x1.718e8ap+3f, 0x1.6c8d4cp+3f,
      0x1.689b3p+3f, 0x1.38b11ep+4f, 0x1.757dc4p+4f, 0x1.98c592p+4f, 0x1.a7984cp+4f, 0x1.afe452p+4f,
      0x1.b5391cp+4f, 0x1.b7c9b8p+4f, 0x1.b7ac9ep+4f, 0x1.b4e0d8p+4f, 0x1.af4dc4p+4f, 0x1.a6bd6ep+4f,
      0x1.964c4ap+4f, 0x1.71ad32p+4f, 0x1.30a9fp+4f, 0x1.d0448ep+3f, 0x1.b8e90cp+3f, 0x1.a5d318p+3f}},
    {"near-antipodal",
     {45.08f, 93.42f, -45.0f, -86.5f},
     6.0f, 21.0f, 100.0f,
     0x1.849074p+13f, 0x1.ac66eep+7f,
     {0x1.0bb2e2p+4f, 0x1.4a2db4p+4f, 0x1.69a14cp+4f, 0x1.7cb35ap+4f, 0x1.875a04p+4f, 0x1.8af34ap+4f,
      0x1.87de9p+4f, 0x1.7dcacap+4f, 0x1.6b74e4p+4f, 0x1.4d3d56p+4f, 0x1.134634p+4f, 0x1.c5a8bep+3f,
      0x1.b436d4p+3f, 0x1.a62102p+3f, 0x1.9ad334p+3f, 0x1.91cd1ap+3f, 0x1.8aa16ep+3f, 0x1.84f46p+3f,
      0x1.8079ep+3f, 0x1.7cf3a4p+3f, 0x1.7a2f28p+3f, 0x1.7803c4p+3f, 0x1.765102p+3f, 0x1.74fd0cp+3f}},
    {"opposite hemispheres",
     {45.08f, 93.42f, -38.0f, -145.0f},
     11.0f, 20.0f, 60.0f,
     0x1.e1daa4p+13f, 0x1.380e28p+6f,
     {0x1.a3ea3ep+3f, 0x1.9107e2p+3f, 0x1.81af0cp+3f, 0x1.754b76p+3f, 0x1.6b5a8cp+3f, 0x1.636b46p+3f,
      0x1.5d1d58p+3f, 0x1.581ff2p+3f, 0x1.54302p+3f, 0x1.511714p+3f, 0x1.4ea85ep+3f, 0x1.33834ep+4f,
      0x1.6be136p+4f, 0x1.8c592p+4f, 0x1.a123e2p+4f, 0x1.adb962p+4f, 0x1.8b3196p+4f, 0x1.69538cp+4f,
      0x1.4c91f6p+4f, 0x1.42bd9cp+4f, 0x1.5eaa58p+4f, 0x1.638286p+4f, 0x1.21b184p+4f, 0x1.bafbe4p+3f}},
    {"first day of the year",
     {78.2f, -15.6f, 82.5f, 62.3f},
     1.0f, 1.0f, 10.0f,
     0x1.76cfc8p+14f, 0x1.201728p+7f,
     {0x1.d399f4p+2f, 0x1.d10f04p+2f, 0x1.cf119ep+2f, 0x1.cd835ep+2f, 0x1.cc4c48p+2f, 0x1.d834b8p+2f,
      0x1.d4b1d8p+2f, 0x1.d1f11ep+2f, 0x1.cfc962p+2f, 0x1.ce19e4p+2f, 0x1.ccc8c4p+2f, 0x1.cbc188p+2f,
      0x1.caf41ep+2f, 0x1.ca53e4p+2f, 0x1.c9d6fcp+2f, 0x1.08acfep+3f, 0x1.0bee24p+3f, 0x1.03a068p+3f,
      0x1.f9f12ap+2f, 0x1.ef53dap+2f, 0x1.e6e692p+2f, 0x1.e03c44p+2f, 0x1.dafad4p+2f, 0x1.d6d894p+2f}},
    {"sunspot number at the ceiling",
     {45.08f, 93.42f, 36.0f, -140.0f},
     6.0f, 21.0f, 1100.0f,
     0x1.27f43cp+14f, 0x1.16af5p+7f,
     {0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.9p+6f, 0x1.6f6442p+6f,
      0x1.4f83ccp+6f, 0x1.346a5cp+6f, 0x1.1d88d2p+6f, 0x1.0b462cp+6f, 0x1.0b462cp+6f, 0x1.3a16ecp+6f,
      0x1.6597c6p+6f, 0x1.89f5fcp+6f, 0x1.81acecp+6f, 0x1.5f3046p+6f, 0x1.41c7bp+6f, 0x1.28dd92p+6f,
      0x1.13e878p+6f, 0x1.02696ap+6f, 0x1.f47b4ep+5f, 0x1.1d0f32p+6f, 0x1.4e735p+6f, 0x1.770318p+6f}},
    {"receiver beyond -180",
     {40.0f, -30.0f, 45.0f, -350.0f},
     8.5f, 15.5f, 70.0f,
     0x1.646ba4p+14f, 0x1.c43cf8p+6f,
     {0x1.e7d1dp+3f, 0x1.ccca58p+3f, 0x1.02c798p+4f, 0x1.12f35p+4f, 0x1.002416p+4f, 0x1.e0f34ap+3f,
      0x1.c70ebcp+3f, 0x1.03690cp+4f, 0x1.58e518p+4f, 0x1.92b16ep+4f, 0x1.bd1a0cp+4f, 0x1.dd1a8ap+4f,
      0x1.f53e06p+4f, 0x1.037afp+5f, 0x1.03c84cp+5f, 0x1.fad398p+4f, 0x1.e7f3eap+4f, 0x1.bc27a6p+4f,
      0x1.907b8ep+4f, 0x1.6ad90ap+4f, 0x1.4a9554p+4f, 0x1.2f15fcp+4f, 0x1.17ce26p+4f, 0x1.043c58p+4f}}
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

TEST(ReferencePaths, EveryBitOfTheLongWayRound) {
    for (const ReferencePath& path : kLongPaths) {
        SCOPED_TRACE(path.name);
        const RangeBearing rangeBearing = longPath(computeRangeBearing(path.ends.txLatitude, path.ends.txLongitude,
                                                                       path.ends.rxLatitude, path.ends.rxLongitude));
        expectSameBits("range", rangeBearing.rangeMiles, path.rangeMiles);
        expectSameBits("bearing", rangeBearing.bearingDegrees, path.bearingDegrees);

        const PathMufInputs inputs = inputsFor(path);
        for (int hour = 0; hour < 24; ++hour) {
            SCOPED_TRACE(testing::Message() << "hour " << hour);
            const std::optional<float> muf = computeLongPathMuf(inputs, static_cast<float>(hour));
            ASSERT_TRUE(muf.has_value());
            expectSameBits("MUF", *muf, path.hourlyMuf[hour]);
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
