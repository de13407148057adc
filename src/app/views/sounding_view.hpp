// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `verify`: the model's MUF against the stations' soundings, as text of 80
// columns, and what its CSV, JSON and picture are made from.

#include <string>
#include <vector>

#include "prediction/sounding_check.hpp"

namespace tarvelo {

struct SoundingStationInfo {
    std::string code;
    std::string name;  // empty when not known
    float north;
    float east;
};

struct SoundingReport {
    std::vector<SoundingStationInfo> stations;
    SoundingCheckWork work;  // its stations in the same order
    std::vector<StationCheck> checks;
    std::string solarText;  // how the given activity was chosen
};

// "31.580N,83.560W", as `path` takes it.
std::string pathEndText(PathEnd end);
// "2026-02-05".
std::string dayText(int dayNumber);

// The figures of every station together.
FigureSum overallFigures(const SoundingReport& report);
ComparisonSum overallComparison(const SoundingReport& report, Correction correction);

std::string soundingText(const SoundingReport& report);

}  // namespace tarvelo
