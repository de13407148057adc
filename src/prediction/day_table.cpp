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

DayTable computeDayTable(const PathMufInputs& inputs) {
    DayTable table{};
    for (int label = 0; label < kHoursPerDay; ++label) {
        table[static_cast<std::size_t>(label)] = computePathMuf(inputs, modelHourOfLabel(label));
    }
    return table;
}

}  // namespace tarvelo
