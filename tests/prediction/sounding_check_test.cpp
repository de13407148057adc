// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/sounding_check.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "prediction/civil_date.hpp"

namespace tarvelo {
namespace {

const int kFirstDay = dayNumberOf({2026, 2, 5});

TEST(StationPaths, EndsLieFifteenHundredKilometresAwayRoundedToThousandths) {
    // 1500 km on a sphere of 6371 km is 13.4898 degrees of arc.
    const StationPaths equator = stationPaths(0.0, 0.0);
    EXPECT_EQ(equator.south.northThousandths, -13490);
    EXPECT_EQ(equator.north.northThousandths, 13490);
    EXPECT_EQ(equator.west.eastThousandths, -13490);
    EXPECT_EQ(equator.east.eastThousandths, 13490);
    EXPECT_EQ(equator.west.northThousandths, 0);
    // North of 76.5 N the northern end lies beyond the pole, on the other meridian.
    const StationPaths polar = stationPaths(80.0, 10.0);
    EXPECT_EQ(polar.north.northThousandths, 86510);
    EXPECT_EQ(polar.north.eastThousandths, -170000);
    EXPECT_EQ(polar.south.northThousandths, 66510);
    // West of the antimeridian the eastern end comes round to the west.
    EXPECT_EQ(stationPaths(0.0, 175.0).east.eastThousandths, -171510);
    // The program's own convention: west positive.
    EXPECT_EQ(positionOf({-13490, -171510}).longitude, 171.51f);
    EXPECT_EQ(positionOf({-13490, -171510}).latitude, -13.49f);
}

TEST(HourlyMedians, OddCountsTakeTheMiddleAndEvenCountsTheMeanOfTheTwo) {
    const std::vector<MeasuredHour> hours = hourlyMedians({{kFirstDay + 1, 0, 5.0f},
                                                           {kFirstDay, 3, 9.0f},
                                                           {kFirstDay, 3, 1.0f},
                                                           {kFirstDay, 3, 4.0f},
                                                           {kFirstDay + 1, 0, 8.0f},
                                                           {kFirstDay + 1, 0, 6.0f},
                                                           {kFirstDay + 1, 0, 20.0f}});
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0].dayNumber, kFirstDay);
    EXPECT_EQ(hours[0].hour, 3);
    EXPECT_EQ(hours[0].soundings, 3);
    EXPECT_EQ(hours[0].measuredMhz, 4.0f);
    EXPECT_EQ(hours[1].soundings, 4);
    EXPECT_EQ(hours[1].measuredMhz, 7.0f);
}

TEST(FigureSum, GivesBiasRmseAndMeanRelativeError) {
    FigureSum sum;
    sum.add(12.0f, 10.0f);
    sum.add(6.0f, 8.0f);
    const ErrorFigures figures = sum.figures();
    EXPECT_EQ(figures.stationHours, 2u);
    EXPECT_DOUBLE_EQ(figures.biasMhz, 0.0);
    EXPECT_DOUBLE_EQ(figures.rmseMhz, 2.0);
    EXPECT_DOUBLE_EQ(figures.meanRelativeError, (0.2 + 0.25) / 2.0);
    EXPECT_EQ(FigureSum().figures().stationHours, 0u);
}

// What a station would measure if the model were right at that sunspot
// number, every hour of the days, shifted by offset.
std::vector<FitHour> modelledHours(StationModel& model, int firstDay, int days, float sunspots, float offset = 0.0f) {
    std::vector<FitHour> hours;
    for (int day = firstDay; day < firstDay + days; ++day)
        for (int hour = 0; hour < kHoursPerDay; ++hour)
            hours.push_back({day, hour, model.predicted(day, hour, sunspots) + offset});
    return hours;
}

double fullScanRmse(StationModel& model, const std::vector<FitHour>& hours) {
    double least = INFINITY;
    for (int tenths = 0; tenths <= kMostSunspotTenths; ++tenths)
        least = std::min(least, squaredErrors(model, hours, sunspotsOfTenths(tenths)));
    return std::sqrt(least / static_cast<double>(hours.size()));
}

TEST(FitSunspots, MatchesTheFullScanInStepsOfATenth) {
    struct Case {
        const char* what;
        double north;
        double east;
        float sunspots;
        float offset;
        std::vector<int> droppedHours;
    };
    const std::vector<Case> cases = {
        {"the model itself", 42.6, -71.5, 123.4f, 0.0f, {}},
        {"measured above it", 45.07, -83.56, 57.3f, 1.7f, {}},
        {"above any sunspot number", -12.0, -76.9, 300.0f, 15.0f, {}},
        {"below any sunspot number", 64.9, -147.8, 0.0f, -2.0f, {}},
        {"a polar station, half the hours", 77.5, -69.2, 80.0f, 0.4f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        StationModel model(stationPaths(c.north, c.east));
        std::vector<FitHour> hours = modelledHours(model, kFirstDay, 1, c.sunspots, c.offset);
        std::erase_if(hours, [&](const FitHour& h) {
            return std::find(c.droppedHours.begin(), c.droppedHours.end(), h.hour) != c.droppedHours.end();
        });
        const std::optional<SunspotFit> fit = fitSunspots(model, hours);
        ASSERT_TRUE(fit) << c.what;
        EXPECT_NEAR(fit->rmseMhz, fullScanRmse(model, hours), 0.001) << c.what;
        EXPECT_DOUBLE_EQ(fit->rmseMhz, std::sqrt(squaredErrors(model, hours, fit->sunspotNumber) / hours.size()))
            << c.what;
    }
    StationModel model(stationPaths(42.6, -71.5));
    EXPECT_EQ(fitSunspots(model, modelledHours(model, kFirstDay, 1, 123.4f))->sunspotNumber, 123.4f);
    EXPECT_FALSE(fitSunspots(model, {}));
}

// Two stations about 1000 km apart, measuring what the model gives at their
// own sunspot numbers on four days.
SoundingCheckWork twoStations(float firstSunspots, float secondSunspots) {
    SoundingCheckWork work;
    const double positions[2][2] = {{42.6, -71.5}, {45.07, -83.56}};
    const float sunspots[2] = {firstSunspots, secondSunspots};
    for (int index = 0; index < 2; ++index) {
        CheckedStation station{stationPaths(positions[index][0], positions[index][1]), positions[index][0],
                               positions[index][1], {}};
        StationModel model(station.paths);
        for (const FitHour& hour : modelledHours(model, kFirstDay, 4, sunspots[index]))
            station.hours.push_back({hour.dayNumber, hour.hour, 1, hour.measuredMhz});
        work.stations.push_back(std::move(station));
    }
    for (int day = kFirstDay; day < kFirstDay + 4; ++day) work.sunspotsOfDay[day] = 100.0f;
    work.threads = 2;
    return work;
}

TEST(CheckSoundings, NowcastsRecoverTheSunspotNumberOfTheDaysBeforeAndTransferTheNearest) {
    SoundingCheckWork work = twoStations(80.0f, 150.0f);
    work.fit = true;
    work.nowcastDays = 2;
    work.rollingHours = 24;
    const std::vector<StationCheck> checks = checkSoundings(work);
    ASSERT_EQ(checks.size(), 2u);
    const StationCheck& first = checks[0];
    EXPECT_EQ(first.nearest, std::optional<std::size_t>(1));
    EXPECT_NEAR(first.nearestKm, 1004.46, 0.01);
    ASSERT_EQ(first.fits.size(), 4u);
    for (const DateFit& fit : first.fits) EXPECT_EQ(fit.fit.sunspotNumber, 80.0f);

    StationModel own(work.stations[0].paths);
    for (std::size_t index = 0; index < first.hours.size(); ++index) {
        const MeasuredHour& hour = work.stations[0].hours[index];
        const CheckedHour& checked = first.hours[index];
        EXPECT_EQ(checked.predictedMhz, own.predicted(hour.dayNumber, hour.hour, 100.0f));
        // The first date has no days before it; the rolling nowcast needs 12 hours.
        if (hour.dayNumber == kFirstDay) {
            EXPECT_FALSE(checked.nowcastMhz);
            EXPECT_FALSE(checked.nowcastTransferMhz);
        } else {
            EXPECT_EQ(checked.nowcastMhz, hour.measuredMhz);
            EXPECT_EQ(checked.nowcastTransferMhz, own.predicted(hour.dayNumber, hour.hour, 150.0f));
        }
        const bool rolls = hour.dayNumber > kFirstDay || hour.hour >= 12;
        EXPECT_EQ(checked.rollingMhz.has_value(), rolls) << hour.dayNumber << " " << hour.hour;
        if (rolls) {
            EXPECT_EQ(checked.rollingSunspots, 80.0f);
            EXPECT_EQ(checked.rollingTransferMhz, own.predicted(hour.dayNumber, hour.hour, 150.0f));
        }
    }
    const Comparison nowcast = compareStation(work.stations[0], first, Correction::nowcast).comparison();
    EXPECT_EQ(nowcast.corrected.stationHours, 72u);
    EXPECT_EQ(nowcast.corrected.rmseMhz, 0.0);
    EXPECT_GT(nowcast.given.rmseMhz, 0.5);
}

TEST(CheckSoundings, TheNowcastNeedsTwelveStationHoursOnItsDays) {
    SoundingCheckWork work = twoStations(80.0f, 80.0f);
    work.nowcastDays = 1;
    // The second date's day before keeps 11 of its hours.
    std::erase_if(work.stations[0].hours,
                  [](const MeasuredHour& h) { return h.dayNumber == kFirstDay && h.hour >= 11; });
    work.stations.pop_back();
    const std::vector<StationCheck> checks = checkSoundings(work);
    EXPECT_FALSE(checks[0].nearest);
    for (std::size_t index = 0; index < checks[0].hours.size(); ++index) {
        const int day = work.stations[0].hours[index].dayNumber;
        EXPECT_EQ(checks[0].hours[index].nowcastMhz.has_value(), day > kFirstDay + 1) << day;
        EXPECT_FALSE(checks[0].hours[index].nowcastTransferMhz);
    }
}

TEST(CheckSoundings, GivesTheSameForAnyNumberOfThreads) {
    SoundingCheckWork work = twoStations(60.0f, 140.0f);
    work.fit = true;
    work.nowcastDays = 1;
    work.rollingHours = 6;
    const std::vector<StationCheck> many = checkSoundings(work);
    work.threads = 1;
    const std::vector<StationCheck> one = checkSoundings(work);
    for (std::size_t station = 0; station < 2; ++station) {
        for (std::size_t index = 0; index < many[station].hours.size(); ++index) {
            EXPECT_EQ(many[station].hours[index].rollingMhz, one[station].hours[index].rollingMhz);
            EXPECT_EQ(many[station].hours[index].nowcastTransferMhz, one[station].hours[index].nowcastTransferMhz);
        }
    }
}

}  // namespace
}  // namespace tarvelo
