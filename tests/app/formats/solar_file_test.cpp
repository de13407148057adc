// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formats/solar_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

std::string sampleText(const std::string& file) {
    std::ifstream in(std::string(TARVELO_APP_DATA_DIR) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string errorFor(const std::string& text) {
    try {
        readSolarTable(text, "t.json");
    } catch (const UsageError& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(SolarFile, TellsTheTablesApartByTheirFields) {
    const SolarTable predicted = readSolarTable(sampleText("predicted-solar-cycle.json"), "p.json");
    EXPECT_EQ(predicted.name, "p.json");
    EXPECT_EQ(predicted.source, SolarSource::predicted);
    ASSERT_EQ(predicted.months.size(), 27u);
    EXPECT_EQ(predicted.months.front().month, (YearMonth{2025, 10}));
    EXPECT_EQ(predicted.months.front().flux, 158.4f);
    EXPECT_EQ(predicted.months.back().month, (YearMonth{2027, 12}));

    // The smoothed flux is known six months behind the last observed month.
    const SolarTable observed = readSolarTable(sampleText("observed-solar-cycle-indices.json"), "o.json");
    EXPECT_EQ(observed.source, SolarSource::observed);
    ASSERT_EQ(observed.months.size(), 6u);
    EXPECT_EQ(observed.months.front().month, (YearMonth{2025, 7}));
    EXPECT_EQ(observed.months.back().month, (YearMonth{2025, 12}));
    EXPECT_EQ(observed.months.back().flux, 157.0f);
}

TEST(SolarFile, KeepsTheMonthsInTimeOrder) {
    const SolarTable table = readSolarTable(
        R"([{"time-tag": "2027-02", "predicted_f10.7": 120}, {"time-tag": "2026-12", "predicted_f10.7": 130}])",
        "t.json");
    ASSERT_EQ(table.months.size(), 2u);
    EXPECT_EQ(table.months[0].month, (YearMonth{2026, 12}));
    EXPECT_EQ(table.months[1].month, (YearMonth{2027, 2}));
}

TEST(SolarFile, RefusesWhatIsNoTableAndNamesTheEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"time-tag,f10.7\n2027-03,140\n", "t.json: not a table of the solar cycle; the space-weather service's JSON"},
        {R"({"time-tag": "2027-03", "predicted_f10.7": 140})", "t.json: not a table of the solar cycle"},
        {"[]", "t.json: the table has no entries"},
        {R"([{"time-tag": "2027-03", "f10.7": 140}])",
         "t.json: not a table of the solar cycle; its entries have neither \"predicted_f10.7\""},
        {R"([{"time-tag": "2027-03", "predicted_f10.7": 140}, 5])", "t.json: entry 2 is not an object"},
        {R"([{"time-tag": "2027-03", "predicted_f10.7": 140}, {"predicted_f10.7": 130}])",
         "t.json: entry 2 has no \"time-tag\""},
        {R"([{"time-tag": "2027-13", "predicted_f10.7": 140}])",
         "t.json: entry 1: the time-tag \"2027-13\" is not a month written YYYY-MM"},
        {R"([{"time-tag": "2027-03-01", "predicted_f10.7": 140}])", "t.json: entry 1: the time-tag \"2027-03-01\""},
        {R"([{"time-tag": "2027-03", "predicted_f10.7": 140}, {"time-tag": "2027-04", "high_f10.7": 150}])",
         "t.json: entry 2 (2027-04) has no \"predicted_f10.7\""},
        {R"([{"time-tag": "2027-03", "smoothed_f10.7": -2.5}])",
         "t.json: entry 1 (2027-03): \"smoothed_f10.7\" is -2.5; a flux is not negative (-1 stands for a value not yet known)"},
        {R"([{"time-tag": "2027-03", "smoothed_f10.7": null}])",
         "t.json: entry 1 (2027-03): \"smoothed_f10.7\" is null, not a number"},
        {R"([{"time-tag": "2027-03", "predicted_f10.7": 140}, {"time-tag": "2027-04", "predicted_f10.7": 139},
             {"time-tag": "2027-03", "predicted_f10.7": 141}])",
         "t.json: entry 3 gives 2027-03 again (entry 1 gives it first)"},
        // A month not yet known still counts as given.
        {R"([{"time-tag": "2027-03", "smoothed_f10.7": -1}, {"time-tag": "2027-03", "smoothed_f10.7": 141}])",
         "t.json: entry 2 gives 2027-03 again"},
    };
    for (const Case& c : cases) {
        const std::string message = errorFor(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "\n" << message;
    }
}

std::string nested(std::size_t depth, const std::string& inside) {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Files nested far deeper than any table, in the flux and in the time-tag,
// are refused before they reach the parser, whose values and writer recurse
// once per level; the message is one short line whatever the file holds.
TEST(SolarFile, RefusesDeepNestingInOneShortLine) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string tooDeep =
        "t.json: not a table of the solar cycle; it nests arrays and objects more than 16 deep (at byte ";
    const Case cases[] = {
        {R"([{"time-tag":"2025-06","predicted_f10.7":)" + nested(100'000, "1") + "}]", tooDeep.c_str()},
        {R"([{"time-tag":)" + nested(100'000, "1") + R"(,"predicted_f10.7":1}])", tooDeep.c_str()},
        {R"([{"time-tag":"2025-06","predicted_f10.7":)" + nested(20'000, "1") + "}]", tooDeep.c_str()},
        {R"([{"time-tag":"2025-06","predicted_f10.7":)" + nested(400'000, "1") + "}]", tooDeep.c_str()},
        {nested(16, R"({"a":1})"), "t.json: not a table of the solar cycle; it nests arrays and objects more than 16 deep (at byte 17)"},
        // Brackets in a string are no nesting, and the value is quoted cut short.
        {R"([{"time-tag":"2025-06","predicted_f10.7":")" + std::string(100'000, '[') + R"("}])",
         R"(t.json: entry 1 (2025-06): "predicted_f10.7" is "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..., not a number)"},
        {R"([{"time-tag":)" + nested(14, '"' + std::string(50'000, 'x') + '"') + R"(,"predicted_f10.7":1}])",
         R"(t.json: entry 1: the time-tag [[[[[[[[[[[[[["xxxxxxxxxxxxxxxxxxxxxxxxx... is not a month written YYYY-MM)"},
    };
    for (const Case& c : cases) {
        const std::string message = errorFor(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message.substr(0, 200);
        EXPECT_LT(message.size(), 160u) << message.substr(0, 200);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarvelo
