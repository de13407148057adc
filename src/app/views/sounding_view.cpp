// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/views/sounding_view.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/views/view_text.hpp"
#include "prediction/civil_date.hpp"

namespace tarvelo {

std::string pathEndText(PathEnd end) {
    const auto part = [](long thousandths, char positive, char negative) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%ld.%03ld%c", std::labs(thousandths) / 1000,
                      std::labs(thousandths) % 1000, thousandths < 0 ? negative : positive);
        return std::string(text.data());
    };
    return part(end.northThousandths, 'N', 'S') + "," + part(end.eastThousandths, 'E', 'W');
}

std::string dayText(int dayNumber) {
    const CivilDate date = civilDateOf(dayNumber);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
    return text.data();
}

FigureSum overallFigures(const SoundingReport& report) {
    FigureSum sum;
    for (std::size_t index = 0; index < report.stations.size(); ++index)
        sum.add(stationFigures(report.work.stations[index], report.checks[index]));
    return sum;
}

ComparisonSum overallComparison(const SoundingReport& report, Correction correction) {
    ComparisonSum sum;
    for (std::size_t index = 0; index < report.stations.size(); ++index)
        sum.add(compareStation(report.work.stations[index], report.checks[index], correction));
    return sum;
}

namespace {

std::string fixed(double value, int decimals) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::string degreesText(float value, char positive, char negative) {
    return fixed(std::abs(static_cast<double>(value)), 2) + (value < 0.0f ? negative : positive);
}

// Two lines: what the figures are over, then the figures.
std::string figuresText(const std::string& over, const ErrorFigures& figures) {
    return over + " " + std::to_string(figures.stationHours) + " station-hours:\n  bias " + fixed(figures.biasMhz, 2) +
           " MHz, RMSE " + fixed(figures.rmseMhz, 2) + " MHz, mean relative error " +
           fixed(figures.meanRelativeError * 100.0, 1) + "%\n";
}

struct HourSums {
    int soundings = 0;
    int dates = 0;
    double measured = 0.0;
    double predicted = 0.0;
};

// The table by UTC hour, each hour's values averaged over its dates.
std::string hourTable(const CheckedStation& station, const StationCheck& check) {
    std::array<HourSums, kHoursPerDay> sums{};
    for (std::size_t index = 0; index < station.hours.size(); ++index) {
        HourSums& hour = sums[static_cast<std::size_t>(station.hours[index].hour)];
        hour.soundings += station.hours[index].soundings;
        ++hour.dates;
        hour.measured += station.hours[index].measuredMhz;
        hour.predicted += check.hours[index].predictedMhz;
    }
    std::string text = "UTC  Dates  Soundings  Measured  Predicted    Bias\n";
    for (std::size_t hour = 0; hour < sums.size(); ++hour) {
        const HourSums& sum = sums[hour];
        if (sum.dates == 0) continue;
        const double measured = sum.measured / sum.dates;
        const double predicted = sum.predicted / sum.dates;
        text += padLeft(std::to_string(hour), 3) + padLeft(std::to_string(sum.dates), 7) +
                padLeft(std::to_string(sum.soundings), 11) + padLeft(fixed(measured, 2), 10) +
                padLeft(fixed(predicted, 2), 11) + padLeft(fixed(predicted - measured, 2), 8) + '\n';
    }
    return text;
}

std::string fitsText(const StationCheck& check) {
    std::string text = "Fitted SSN by date:\n";
    for (const DateFit& fit : check.fits)
        text += "  " + dayText(fit.dayNumber) + "  SSN " + padLeft(fixed(fit.fit.sunspotNumber, 1), 5) + "  RMSE " +
                fixed(fit.fit.rmseMhz, 2) + " MHz over " + std::to_string(fit.stationHours) + " station-hours\n";
    return text;
}

std::string comparisonText(const std::string& what, const Comparison& comparison) {
    if (comparison.corrected.stationHours == 0) return what + ":\n  none: too few station-hours to fit to\n";
    return what + ":\n  RMSE " + fixed(comparison.corrected.rmseMhz, 2) + " MHz (" + fixed(comparison.given.rmseMhz, 2) +
           " given), bias " + fixed(comparison.corrected.biasMhz, 2) + " MHz (" + fixed(comparison.given.biasMhz, 2) +
           " given), " + std::to_string(comparison.corrected.stationHours) + " station-hours\n";
}

std::string nowcastName(const SoundingCheckWork& work) {
    return "Nowcast, the SSN fitted to the " + std::to_string(work.nowcastDays) + " day" +
           (work.nowcastDays == 1 ? "" : "s") + " before each date";
}

std::string rollingName(const SoundingCheckWork& work) {
    return "Rolling nowcast, the SSN fitted to the " + std::to_string(work.rollingHours) + " hour" +
           (work.rollingHours == 1 ? "" : "s") + " before each hour";
}

std::string transferName(const SoundingReport& report, const StationCheck& check) {
    return "Transfer: the same with the SSN of " + report.stations[*check.nearest].code + ", " +
           fixed(check.nearestKm, 0) + " km away";
}

std::string correctionsText(const SoundingReport& report, std::size_t index) {
    const CheckedStation& station = report.work.stations[index];
    const StationCheck& check = report.checks[index];
    std::string text;
    const auto add = [&](const std::string& name, Correction own, Correction transfer) {
        text += comparisonText(name, compareStation(station, check, own).comparison());
        if (check.nearest)
            text += comparisonText(transferName(report, check), compareStation(station, check, transfer).comparison());
    };
    if (report.work.nowcastDays > 0) add(nowcastName(report.work), Correction::nowcast, Correction::nowcastTransfer);
    if (report.work.rollingHours > 0) add(rollingName(report.work), Correction::rolling, Correction::rollingTransfer);
    return text;
}

std::string overallCorrectionsText(const SoundingReport& report) {
    std::string text;
    const auto add = [&](const std::string& name, Correction own, Correction transfer) {
        text += comparisonText(name, overallComparison(report, own).comparison());
        if (report.stations.size() > 1)
            text += comparisonText("Transfer: the same with the SSN of each nearest other station",
                                   overallComparison(report, transfer).comparison());
    };
    if (report.work.nowcastDays > 0) add(nowcastName(report.work), Correction::nowcast, Correction::nowcastTransfer);
    if (report.work.rollingHours > 0) add(rollingName(report.work), Correction::rolling, Correction::rollingTransfer);
    return text;
}

std::string stationText(const SoundingReport& report, std::size_t index) {
    const SoundingStationInfo& info = report.stations[index];
    const CheckedStation& station = report.work.stations[index];
    const StationCheck& check = report.checks[index];
    std::string text = "Station " + info.code + (info.name.empty() ? "" : " (" + info.name + ")") + ", " +
                       degreesText(info.north, 'N', 'S') + " " + degreesText(info.east, 'E', 'W') + "\n";
    text += "Paths " + pathEndText(station.paths.south) + " to " + pathEndText(station.paths.north) + " and " +
            pathEndText(station.paths.west) + " to " + pathEndText(station.paths.east) + "\n\n";
    text += hourTable(station, check) + '\n';
    text += figuresText("Figures over", stationFigures(station, check).figures());
    if (report.work.fit) text += fitsText(check);
    text += correctionsText(report, index);
    return text;
}

}  // namespace

std::string soundingText(const SoundingReport& report) {
    std::string text = "MUF(3000) measured by ionosondes against the model's, by UTC hour\n";
    text += "Solar activity: " + report.solarText + "\n\n";
    for (std::size_t index = 0; index < report.stations.size(); ++index) text += stationText(report, index) + '\n';
    text += figuresText("All " + std::to_string(report.stations.size()) + " station" +
                            (report.stations.size() == 1 ? "" : "s") + ", over",
                        overallFigures(report).figures());
    text += overallCorrectionsText(report);
    text += "\nMHz. Measured: the hour's median sounding; predicted: the mean MUF of the\n"
            "3000 km paths south to north and west to east centred on the station.\n";
    return text;
}

}  // namespace tarvelo
