// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/sounding_file.hpp"

#include <gtest/gtest.h>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

// 2026-02-05 00:07:30 UTC.
constexpr std::int64_t kFirstTime = (std::int64_t{20489} * 86400 + 450) * 1000000000;

TEST(SoundingFile, ReadsCsvColumnsInAnyOrderAndCaseAndSkipsRowsWithoutAMuf) {
    const SoundingFile file = readSoundingFile("MUFD,hmF2,Station_ID,cs,time\r\n"
                                               "23.93,225.0,AL945,70,2026-02-05 00:07:30+00:00\r\n"
                                               ",225.0,AL945,70,2026-02-05 00:22:30+00:00\r\n"
                                               "\r\n"
                                               "21.5,,MHJ45,-1,2026-02-05T00:07:30.25Z\r\n"
                                               "19,,AL945,,2026-02-05T00:07:30Z\r\n",
                                               "a.csv");
    ASSERT_EQ(file.soundings.size(), 3u);
    EXPECT_EQ(file.codes, (std::vector<std::string>{"AL945", "MHJ45"}));
    EXPECT_EQ(file.soundings[0].station, 0u);
    EXPECT_EQ(file.soundings[0].nanosecond, kFirstTime);
    EXPECT_EQ(file.soundings[0].confidence, 70.0f);
    EXPECT_EQ(file.soundings[0].mufMhz, 23.93f);
    EXPECT_EQ(file.soundings[1].nanosecond, kFirstTime + 250000000);
    EXPECT_EQ(file.soundings[1].confidence, -1.0f);
    // Both forms of the time name the same instant; an empty cs is unknown.
    EXPECT_EQ(file.soundings[2].nanosecond, kFirstTime);
    EXPECT_EQ(file.soundings[2].confidence, -1.0f);
    EXPECT_TRUE(file.stations.empty());
}

TEST(SoundingFile, ReadsTheFeedsJsonWithItsStationsPositions) {
    const SoundingFile file = readSoundingFile(
        R"([{"station": {"code": "AL945", "name": "Alpena", "latitude": "45.07", "longitude": 276.44},
             "time": "2026-02-05 00:07:30+00:00", "cs": 70, "mufd": 23.93},
            {"station": {"code": "AL945", "name": "Alpena", "latitude": "45.07", "longitude": 276.44},
             "time": "2026-02-05 00:22:30+00:00", "cs": null, "mufd": "19"},
            {"station": {"code": "JR055", "latitude": 54.6, "longitude": 13.4},
             "time": "2026-02-05 00:07:30+00:00", "cs": 90, "mufd": null}])",
        "feed.json");
    ASSERT_EQ(file.soundings.size(), 2u);
    EXPECT_EQ(file.soundings[0].nanosecond, kFirstTime);
    EXPECT_EQ(file.soundings[0].mufMhz, 23.93f);
    EXPECT_EQ(file.soundings[1].confidence, -1.0f);
    EXPECT_EQ(file.soundings[1].mufMhz, 19.0f);
    ASSERT_EQ(file.stations.size(), 2u);
    EXPECT_EQ(file.stations[0].name, "Alpena");
    EXPECT_EQ(file.stations[0].north, 45.07f);
    EXPECT_EQ(file.stations[0].east, -83.56f);
    EXPECT_EQ(file.stations[1].code, "JR055");
    EXPECT_EQ(file.stations[1].east, 13.4f);
}

TEST(SoundingFile, RefusesWhatIsNoFileOfSoundingsNamingTheLineAndTheField) {
    const std::string header = "station_id,time,cs,MUFD\n";
    const std::string reading = R"({"station": {"code": "AL945"}, "time": "2026-02-05T00:07:30Z", "cs": 70, )";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "f: the file is empty"},
        {"station,time,cs,MUFD\nAL945,2026-02-05T00:07:30Z,70,20\n", "f: line 1: the header has no station_id column"},
        {header + "AL945,2026-02-05T00:07:30Z,70\n", "f: line 2: 3 fields where the header names 4"},
        {header + "AL 945,2026-02-05T00:07:30Z,70,20\n", "f: line 2: station_id \"AL 945\": a station code is"},
        {header + "AL945,2026-02-05 00:07:30,70,20\n", "f: line 2: time \"2026-02-05 00:07:30\": not a UTC time"},
        {header + "AL945,2026-02-05T00:07:30+01:00,70,20\n", "f: line 2: time \"2026-02-05T00:07:30+01:00\""},
        {header + "AL945,2025-02-29T00:07:30Z,70,20\n", "not a UTC time"},
        {header + "\nAL945,2026-02-05T00:07:30Z,101,20\n", "f: line 3: cs \"101\": the confidence is 0 to 100"},
        {header + "AL945,2026-02-05T00:07:30Z,-2,20\n", "cs \"-2\": the confidence is 0 to 100, or -1"},
        {header + "AL945,2026-02-05T00:07:30Z,70,0\n", "f: line 2: MUFD \"0\": the MUF is a number of MHz above 0"},
        {header + "AL945,2026-02-05T00:07:30Z,70,nan\n", "MUFD \"nan\""},
        {header + "AL945,2026-02-05T00:07:30Z,70,\xff\n", "f: line 2: not UTF-8 text"},
        {"{\"readings\": []}", "f: the JSON of a station feed is an array of readings"},
        {"[\n1,\n", "f: line 3: not valid JSON"},
        {"[{\"station\": 3333300000000007e4633133}]", "f: not valid JSON: a number in it is beyond any double"},
        {std::string(17, '[') + std::string(17, ']'), "f: line 1: nested deeper than 16 levels"},
        {"[\n1]", "f: line 2: reading 1 is not an object"},
        {"[" + reading + "\"mufd\": 20}, {\"time\": 1}]", "f: line 1: reading 2 has no \"station\""},
        {"[\n\n" + reading + "\"mufd\": \"x\"}]", "f: line 3: reading 1: \"mufd\" is \"x\", not a number"},
        {"[" + reading + "\"mufd\": 200}]", "reading 1: mufd \"200\": the MUF is a number of MHz above 0 and up to 100"},
        {R"([{"station": {"code": "AL945", "latitude": 45}, "time": "2026-02-05T00:07:30Z", "cs": 1, "mufd": 2}])",
         "reading 1: the station has a latitude or a longitude without the other"},
        {R"([{"station": {"code": "AL945", "latitude": 45, "longitude": 361}, "time": "x", "cs": 1, "mufd": 2}])",
         "reading 1: the station's \"longitude\" 361 is not 0 to 360 or -180 to 180 east"},
        {R"([{"station": {"code": "AL945", "name": "a\u001b[2Jb", "latitude": 45, "longitude": 1}}])",
         "reading 1: the station's \"name\" a\\x1b[2Jb is not a name"},
        {R"([{"station": {"code": "A", "latitude": 45, "longitude": 1}, "mufd": null},
             {"station": {"code": "A", "latitude": 46, "longitude": 1}, "mufd": null}])",
         "f: line 2: reading 2: station A is given another position than before"},
    };
    for (const auto& [text, message] : cases) {
        try {
            readSoundingFile(text, "f");
            ADD_FAILURE() << "taken: " << text;
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tarvelo
