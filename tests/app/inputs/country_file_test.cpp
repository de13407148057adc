// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/country_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

CountryFile fixture() {
    std::ifstream file(std::string(TARVELO_APP_DATA_DIR) + "/country-file.dat");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return readCountryFile(text, "cty.dat");
}

// The longest prefix wins; a whole call is only itself; a prefix's own
// zones and position replace its entity's.
TEST(CountryFile, CallsResolveByTheirLongestPrefix) {
    const CountryFile file = fixture();
    struct Case {
        const char* call;
        const char* entity;
        const char* prefix;
        float latitude;
        float longitude;
        int cq;
        int itu;
    };
    const Case cases[] = {
        {"JA", "Japan", "JA", 36.40f, -138.38f, 25, 45},
        {"ja1abc", "Japan", "JA", 36.40f, -138.38f, 25, 45},
        {"JA1XYZ/P", "Japan", "JA1XYZ/P", 43.06f, -141.35f, 26, 45},
        {"JA1XYZ", "Japan", "JA", 36.40f, -138.38f, 25, 45},
        {"JD1BCD", "Ogasawara", "JD1", 27.05f, -142.20f, 27, 45},
        {"JD2ABC", "Japan", "JD", 36.40f, -138.38f, 25, 45},
        {"VK6", "Australia", "VK6", -31.95f, -115.86f, 29, 58},
        {"VK6ABC", "Australia", "VK6", -31.95f, -115.86f, 29, 58},
        {"VK2ABC", "Australia", "VK", -23.70f, -132.33f, 30, 59},
        {"UA3ABC", "European Russia", "U", 53.65f, -41.37f, 16, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::optional<CountryMatch> match = lookUpCall(file, c.call);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->entity->name, c.entity);
        EXPECT_EQ(match->site.label, c.entity);
        EXPECT_EQ(match->prefix, c.prefix);
        EXPECT_EQ(match->site.latitude, c.latitude);
        EXPECT_EQ(match->site.longitude, c.longitude);
        EXPECT_EQ(match->cqZone, c.cq);
        EXPECT_EQ(match->ituZone, c.itu);
    }
    EXPECT_FALSE(lookUpCall(file, "QQ1ABC"));
    EXPECT_EQ(entityOfPrefix(file, "py")->name, "Brazil");
    EXPECT_EQ(entityOfPrefix(file, "JA1"), nullptr);
    EXPECT_EQ(file.entities.back().primaryPrefix, "UA");
}

TEST(CountryFile, MalformedFilesNameTheirLine) {
    const std::string japan = "Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {japan + "    JA,JB\n", "cty.dat:1: the prefixes of \"Japan\" end without ';'"},
        {"\n" + japan + "    JA,JB;\nJapan: 25: 45: AS: 36.40:\n", "cty.dat:4: not an entity's line of 8 fields"},
        {"Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA: JB,\n    JA;\n", "cty.dat:1: not an entity's line"},
        {"Japan: 41: 45: AS: 36.40: -138.38: -9.0: JA:\n JA;\n", "cty.dat:1: the CQ zone \"41\" is no zone 1 to 40"},
        {"Japan: 25: 0: AS: 36.40: -138.38: -9.0: JA:\n JA;\n", "cty.dat:1: the ITU zone \"0\" is no zone 1 to 90"},
        {"Japan: 25: 45: XX: 36.40: -138.38: -9.0: JA:\n JA;\n", "cty.dat:1: the continent \"XX\""},
        {"Japan: 25: 45: AS: 96.40: -138.38: -9.0: JA:\n JA;\n", "cty.dat:1: the latitude \"96.40\" is not -90 to 90"},
        {"Japan: 25: 45: AS: 36.40: east: -9.0: JA:\n JA;\n", "cty.dat:1: the longitude \"east\""},
        {japan + "    JA,\n    JB(26;\n", "cty.dat:3: the prefix \"JB(26\" opens '(' without ')'"},
        {japan + "    JA<35.1>;\n", "cty.dat:2: the position of \"JA<35.1>\" is not <latitude/longitude>"},
        {japan + "    JA#;\n", "cty.dat:2: the prefix \"JA#\" has '#'"},
        {japan + "    JA; JB\n", "cty.dat:2: text after the ';'"},
        {japan + "    =;\n", "cty.dat:2: the prefix \"=\" has no letters or digits"},
        {"", "cty.dat: holds no entity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readCountryFile(c.text, "cty.dat");
            ADD_FAILURE() << "taken";
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace tarvelo
