// SPDX-License-Identifier: GPL-3.0-or-later
#include "prediction/day_table.hpp"

#include "geometry/angle_constants.hpp"

namespace tarvelo {

float modelHourOfLabel(int label) { return static_cast<float>((label + kHoursPerDay - 1) % kHoursPerDay); }

PathMufInputs modelInputs(Position transmitter, Position receiver, float month, float day, float sunspotNumber) {
    return {degreesToRadians(transmitter.latitude),
            degreesToRadians(transmitter.longitude),
            degreesToRadians(receiver.latitude),
            degreesToRadians(receiver.longitude),
            month,
            day,
            sunspotNumber};
}

namespace {

// The table of mufAt(hour) for the model hour of every label.
template <typename MufAt>
DayTable tableByHourLabel(MufAt mufAt) {
    DayTable table{};
    for (int label = 0; label < kHoursPerDay; ++label) {
        table[static_cast<std::size_t>(label)] = mufAt(modelHourOfLabel(label));
    }
    return table;
}

}  // namespace

DayTable computeDayTable(const PathMufInputs& inputs) {
    return tableByHourLabel([&](float hour) { return computePathMuf(inputs, hour); });
}

std::optional<DayTable> computeLongPathDayTable(const PathMufInputs& inputs) {
    if (!computeLongModelPath(inputs)) {
        return std::nullopt;
    }
    // The ends have a long path, so every hour has its MUF.
    return tableByHourLabel([&](float hour) { return computeLongPathMuf(inputs, hour).value(); });
}

std::optional<DayTable> computeDayTableOfWay(const PathMufInputs& inputs, PathWay way) {
    switch (way) {
        case PathWay::longPath:
            return computeLongPathDayTable(inputs);
        case PathWay::shortPath:
            break;
    }
    return computeDayTable(inputs);
}

std::optional<float> computeMufOfWay(const PathMufInputs& inputs, PathWay way, float hour) {
    switch (way) {
        case PathWay::longPath:
            return computeLongPathMuf(inputs, hour);
        case PathWay::shortPath:
            break;
    }
    return computePathMuf(inputs, hour);
}

}  // namespace tarvelo
