// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/inputs/solar_tables.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/inputs/usage_error.hpp"
#include "dialogue/flux.hpp"

namespace tarvelo {
namespace {

const SolarTable kPredicted{"p.json", SolarSource::predicted, {{{2026, 12}, 150.5f}, {{2027, 1}, 149.0f}, {{2027, 3}, 142.3f}}};
const SolarTable kObserved{"o.json", SolarSource::observed, {{{2026, 11}, 155.0f}, {{2026, 12}, 152.25f}}};

std::string errorFor(const std::vector<SolarTable>& tables, YearMonth month) {
    std::ostringstream warnings;
    try {
        checkSolarTables(tables);
        publishedSolarActivity(tables, month, warnings);
    } catch (const UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(SolarTables, AMonthWithoutAYearIsTheNextSuchMonthFromToday) {
    struct Case {
        int month;
        std::optional<int> year;
        YearMonth expected;
    };
    const YearMonth today{2026, 6};
    const Case cases[] = {
        {6, std::nullopt, {2026, 6}},  // this month is not past yet
        {12, std::nullopt, {2026, 12}},
        {5, std::nullopt, {2027, 5}},
        {1, std::nullopt, {2027, 1}},
        {5, 2026, {2026, 5}},  // a given year is kept, past or not
        {3, 2031, {2031, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(solarMonth(c.month, c.year, today), c.expected) << c.month;
}

TEST(SolarTables, TheObservedValueWinsWhereBothHaveTheMonth) {
    std::ostringstream warnings;
    const std::vector<SolarTable> both = {kPredicted, kObserved};
    const SolarActivity december = publishedSolarActivity(both, {2026, 12}, warnings);
    EXPECT_EQ(december.flux, 152.25f);
    EXPECT_EQ(december.sunspotNumber, fluxToSunspotNumber(152.25f));
    ASSERT_TRUE(december.published);
    EXPECT_EQ(december.published->source, SolarSource::observed);
    EXPECT_EQ(december.published->month, (YearMonth{2026, 12}));

    const SolarActivity march = publishedSolarActivity(both, {2027, 3}, warnings);
    EXPECT_EQ(march.flux, 142.3f);
    EXPECT_EQ(march.sunspotNumber, fluxToSunspotNumber(142.3f));
    EXPECT_EQ(march.published->source, SolarSource::predicted);
    EXPECT_TRUE(warnings.str().empty());
}

TEST(SolarTables, RefusesAMonthThatNoTableHasAndSaysWhatTheyCover) {
    EXPECT_EQ(errorFor({kPredicted}, {2031, 5}), "p.json has no value for 2031-05 (it covers 2026-12 to 2027-03)");
    // A gap inside the table is no value either.
    EXPECT_EQ(errorFor({kPredicted}, {2027, 2}), "p.json has no value for 2027-02 (it covers 2026-12 to 2027-03)");
    EXPECT_EQ(errorFor({kPredicted, kObserved}, {2026, 10}),
              "p.json and o.json have no value for 2026-10 (they cover 2026-11 to 2027-03)");
    EXPECT_EQ(errorFor({{"e.json", SolarSource::observed, {}}}, {2026, 10}), "e.json has no value for 2026-10");
}

TEST(SolarTables, TakesTheFluxAsTheDialogueTakesATypedOne) {
    const SolarTable low{"p.json", SolarSource::predicted, {{{2027, 3}, 64.5f}}};
    EXPECT_EQ(errorFor({low}, {2027, 3}), "p.json: the flux of 2027-03, 64.5: the flux must be 65 or more");

    const SolarTable high{"p.json", SolarSource::predicted, {{{2027, 3}, 250.0f}}};
    std::ostringstream warnings;
    const SolarActivity activity = publishedSolarActivity({high}, {2027, 3}, warnings);
    EXPECT_EQ(activity.sunspotNumber, fluxToSunspotNumber(250.0f));
    EXPECT_EQ(warnings.str(), "tarvelo: warning: results may be inaccurate for a flux greater than 245\n");
}

TEST(SolarTables, RefusesTwoTablesOfOneKind) {
    const SolarTable other{"q.json", SolarSource::predicted, {{{2027, 3}, 140.0f}}};
    EXPECT_EQ(errorFor({kPredicted, other}, {2027, 3}),
              "p.json and q.json are both predicted tables; give at most one predicted and one observed table");
}

}  // namespace
}  // namespace tarvelo
