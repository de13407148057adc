// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/location.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

const Stations& kPlaces = builtInStations();

std::string errorFor(std::string_view text, const Stations& places = kPlaces) {
    try {
        parseLocation("TO", text, places);
    } catch (const UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

// Locator centres are worked out by hand from the square sizes (20 x 10
// degrees, 2 x 1, 5 x 2.5 minutes, 30 x 15 seconds) and rounded to a
// thousandth of a degree, halves away from zero (41.71875 to 41.719); the
// float must be the one nearest to each. Degrees are the floats nearest to
// their decimals, as the dialogue reads a typed number, with east and south
// turned into its negative values.
TEST(Location, PointsGiveTheirCoordinatesWestPositive) {
    struct Case {
        const char* text;
        float latitude;
        float longitude;
    };
    const Case cases[] = {
        {"FN", 45.0f, 70.0f},
        {"FN31", 41.5f, 73.0f},
        {"fn31pr", 41.729f, 72.708f},
        {"FN31PR42", 41.719f, 72.713f},
        {"fN31Pr42", 41.719f, 72.713f},
        {"JO01", 51.5f, -1.0f},
        {"JJ00", 0.5f, -1.0f},
        {"FN30as", 40.771f, 73.958f},
        {"QF22le", -37.813f, -144.958f},
        {"AA00aa00", -89.998f, 179.996f},
        {"RR99XX99", 89.998f, -179.996f},
        {"38N,75W", 38.0f, 75.0f},
        {"35.68N,139.69E", 35.68f, -139.69f},
        {"33.9S,151.2E", -33.9f, -151.2f},
        {"45.08n,93.42w", 45.08f, 93.42f},
        {"90S, 180E", -90.0f, -180.0f},
        {" 38.9 N , 77 w", 38.9f, 77.0f},
        {"0S,0E", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Location location = parseLocation("TO", c.text, kPlaces);
        EXPECT_EQ(location.kind, LocationKind::point);
        EXPECT_EQ(location.site.label, trimmed(c.text));
        EXPECT_EQ(location.site.latitude, c.latitude);
        EXPECT_EQ(location.site.longitude, c.longitude);
        // A typed 0 is +0; a -0 would print as "-0" in the report.
        EXPECT_EQ(std::signbit(location.site.latitude), std::signbit(c.latitude));
        EXPECT_EQ(std::signbit(location.site.longitude), std::signbit(c.longitude));
    }
}

TEST(Location, PresetsAndHomeComeFromTheKnownPlaces) {
    const Location tokyo = parseLocation("TO", "5", kPlaces);
    EXPECT_EQ(tokyo.kind, LocationKind::preset);
    EXPECT_EQ(tokyo.preset, 5);
    EXPECT_EQ(tokyo.site.label, "Japan (Tokyo)");
    EXPECT_EQ(tokyo.site.latitude, 36.0f);
    EXPECT_EQ(tokyo.site.longitude, -140.0f);

    const Location zambia = parseLocation("TO", "15", kPlaces);
    EXPECT_EQ(zambia.site.label, "S.Africa (Lusaka, Zambia)");

    for (const char* home : {"home", "HOME"}) {
        const Location location = parseLocation("FROM", home, kPlaces);
        EXPECT_EQ(location.kind, LocationKind::home);
        EXPECT_EQ(location.site.label, "Minneapolis");
        EXPECT_EQ(location.site.latitude, 45.08f);
        EXPECT_EQ(location.site.longitude, 93.42f);
    }

    // Places of the caller's own, as a configuration gives them.
    const Stations own{HomeStation{"Boston", "Boston, Mass.", 42.36f, 71.06f},
                       {Destination{"Iceland", "Reykjavik", 64.15f, 21.94f},
                        Destination{"Greenland", "Nuuk", 64.18f, 51.72f}}};
    EXPECT_EQ(parseLocation("TO", "2", own).site.label, "Nuuk");
    EXPECT_EQ(parseLocation("FROM", "home", own).site.label, "Boston");
    EXPECT_EQ(errorFor("3", own), "TO \"3\": no such preset; the presets are 1-2");
    EXPECT_EQ(errorFor("XX99", own),
              "TO \"XX99\": not a grid locator, a latitude,longitude with N/S and E/W, a preset 1-2 or home");
}

TEST(Location, BadLocationsAreRefusedWithTheFormsThatWouldDo) {
    const std::string generic = "not a grid locator, a latitude,longitude with N/S and E/W, a preset 1-15 or home";
    const std::string letters =
        "write the hemispheres as letters, as in 38N,75W: programs differ on whether east or west longitudes "
        "are negative";
    struct Case {
        const char* text;
        std::string problem;
    };
    const Case cases[] = {
        {"XX99", generic},       // field letters go to R
        {"FS31", generic},       //
        {"FNA1", generic},       // a digit expected
        {"FN31py", generic},     // subsquare letters go to X
        {"FN31pr4", generic},    // an odd length
        {"FN31pr4x", generic},   //
        {"FN31pr42aa", generic}, // finer than 8 characters
        {"181E", generic},       // a longitude alone
        {"38N,75W,3", generic},  //
        {"", generic},
        {"38,-75", letters},
        {"38N,75", letters},
        {"-38N,75W", "a sign and a hemisphere letter together; write the letter alone, as in 38S,75E"},
        {"38N,+75E", "a sign and a hemisphere letter together; write the letter alone, as in 38S,75E"},
        {"38E,75N", "write the latitude first with N or S, then the longitude with E or W"},
        {"95N,10E", "latitudes go from 0 to 90 N or S"},
        {"10N,181E", "longitudes go from 0 to 180 E or W"},
        {"16", "no such preset; the presets are 1-15"},
        {"0", "no such preset; the presets are 1-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorFor(c.text), "TO \"" + std::string(c.text) + "\": " + c.problem);
    }
}

}  // namespace
}  // namespace tarvelo

namespace tarvelo {
namespace {

TEST(Location, GridLocatorNamesTheSquareThatHoldsThePoint) {
    struct Case {
        float latitude;
        float longitude;  // west positive
        const char* locator;
    };
    const Case cases[] = {
        {45.08f, 93.42f, "EN35gb"},   {51.5f, -1.0f, "JO01mm"},     {-37.8125f, -144.9583f, "QF22le"},
        {41.71875f, 72.7125f, "FN31pr"}, {90.0f, -180.0f, "RR99xx"}, {-90.0f, 180.0f, "AA00aa"},
        {0.0f, 0.0f, "JJ00aa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        EXPECT_EQ(gridLocator(c.latitude, c.longitude), c.locator);
    }
    // Read back, a locator gives the centre of the same square.
    for (const Case& c : cases) {
        const Site centre = parseLocation("TO", c.locator, kPlaces).site;
        EXPECT_EQ(gridLocator(centre.latitude, centre.longitude), c.locator);
    }
}

}  // namespace
}  // namespace tarvelo
