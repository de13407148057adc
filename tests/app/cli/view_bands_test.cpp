// SPDX-License-Identifier: GPL-3.0-or-later
// month and year with --band: each hour a band's state, as bands gives it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/cli/command_line_run.hpp"
#include "app/inputs/usage_error.hpp"

namespace tarvelo {
namespace {

using testing::csvRows;
using testing::lines;
using testing::Outcome;

// Today is June 21.
Outcome run(const std::vector<std::string>& args) {
    // The day and the clock are both fixed, so a month left out of the arguments comes out as June
    // on whatever day the tests run.
    CommandContext context;
    context.today = [] { return CaseDate{6.0f, 21.0f}; };
    context.clock = [] { return UtcClock{2027, 12}; };
    return testing::runCommandLineOf(args, context);
}

// The marks of a band's row in a text grid: the row's text after its label,
// without the blanks that line up its columns.
std::string marksOf(const std::string& text, const std::string& label) {
    for (const std::string& line : lines(text)) {
        // The label must stand at the very start of the line, so a caller passes the row's leading
        // blank too, as the month grid's " 10 m  Oct  7" does. The first matching line wins.
        if (line.rfind(label, 0) != 0) continue;
        std::string marks;
        for (const char c : line.substr(label.size()))
            if (c != ' ') marks += c;
        return marks;
    }
    // A missing row is recorded as a failure here, so the test fails even if both sides of a later
    // comparison come back empty.
    ADD_FAILURE() << "no row " << label << " in\n" << text;
    return {};
}

TEST(ViewBands, MonthAndYearShowEachBandAsBandsDoes) {
    // The bands are asked for as 20,10, but the title names 10 m first.
    const Outcome month = run({"month", "6", "--band", "20,10", "--ssn", "100", "--month", "10"});
    const Outcome year = run({"year", "6", "--band", "10", "--ssn", "100"});
    ASSERT_EQ(month.status, 0) << month.err;
    ASSERT_EQ(year.status, 0) << year.err;
    EXPECT_EQ(lines(month.out)[0], "The 10 m and 20 m bands by UTC hour, every day of a month");
    EXPECT_EQ(lines(year.out)[0], "The 10 m band by UTC hour through the year");
    for (const char* band : {"10", "20"}) {
        const Outcome bands = run({"bands", "6", "--bands", band, "--ssn", "100", "--date", "10-7"});
        const std::string expected = marksOf(bands.out, std::string(band) + " m");
        EXPECT_EQ(marksOf(month.out, " " + std::string(band) + " m  Oct  7"), expected);
    }
    // Without --day the year grid shows the 15th of a month, so its March row is compared with
    // bands for 3-15.
    const Outcome march = run({"bands", "6", "--bands", "10", "--ssn", "100", "--date", "3-15"});
    EXPECT_EQ(marksOf(year.out, "Mar 15"), marksOf(march.out, "10 m"));
}

TEST(ViewBands, CsvAndJsonGiveEachBandsState) {
    const Outcome csv = run({"year", "6", "--band", "10,20", "--ssn", "100", "--format", "csv"});
    const Outcome bands = run({"bands", "6", "--bands", "10", "--ssn", "100", "--date", "1-15", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = csvRows(csv.out);
    const auto bandRows = csvRows(bands.out);
    ASSERT_EQ(rows[0][rows[0].size() - 2], "band_10m");
    ASSERT_EQ(rows[0].back(), "band_20m");
    // Row 0 is the header, so index 1 is 00 UTC. The year's first 24 data rows are January 15, the
    // date given to bands.
    for (std::size_t hour = 1; hour <= 24; ++hour) {
        const auto& band = bandRows[hour];
        // The last two columns of bands are open and good. Good is tested first, because a good
        // band is marked open as well and would otherwise be taken for merely open.
        const std::string state = band.back() == "1" ? "good" : band[band.size() - 2] == "1" ? "open" : "closed";
        EXPECT_EQ(rows[hour][rows[hour].size() - 2], state) << "hour " << hour - 1;
    }
    const Outcome json = run({"month", "6", "--band", "10", "--ssn", "100", "--format", "json"});
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    const nlohmann::json& first = parsed["days"][0]["hours"][0];
    EXPECT_TRUE(first["bands"]["10m"] == "good" || first["bands"]["10m"] == "open" || first["bands"]["10m"] == "closed");
    EXPECT_EQ(parsed["days"].size(), 30u);  // June, this month
}

TEST(ViewBands, MonthIsThisMonthWhenNotGiven) {
    const Outcome given = run({"month", "6", "--month", "6", "--ssn", "100"});
    const Outcome left = run({"month", "6", "--ssn", "100"});
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_EQ(left.out, given.out);
    const Outcome wrong = run({"month", "6", "--band", "11", "--ssn", "100"});
    EXPECT_EQ(wrong.status, kExitUsage);
    EXPECT_NE(wrong.err.find("--band \"11\": \"11\" is no band"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace tarvelo
