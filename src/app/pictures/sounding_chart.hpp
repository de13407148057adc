// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `verify --plot`: a panel for each station, its measured hourly medians as
// points and the predicted MUF as a line against the UTC hour, averaged
// over the dates, with the nowcast's line when there is one, and the bias
// and RMSE in each panel's key. Every panel has the same frequency scale,
// so that stations can be compared at a glance.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/pictures/picture_format.hpp"
#include "prediction/day_table.hpp"

namespace tarvelo {

using HourlyLine = std::array<std::optional<float>, kHoursPerDay>;

struct MeasuredPoint {
    int hour;
    float mhz;
};

struct SoundingPanel {
    std::string station;
    std::string figures;  // the bias and RMSE
    std::vector<MeasuredPoint> measured;
    HourlyLine predicted;
    HourlyLine nowcast;  // empty without a nowcast
};

struct SoundingChart {
    std::vector<std::string> title;
    std::vector<SoundingPanel> panels;
    bool nowcast = false;
};

std::string renderSoundingChart(const SoundingChart& chart, PictureFormat format, PictureSize size);

}  // namespace tarvelo
