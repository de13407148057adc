// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/chart_layout.hpp"

#include <algorithm>

#include "console/number_format.hpp"

namespace tarvelo {

namespace {
enum ReportPlace : std::uint16_t { markerColumnPlace = 1 };
}

int markerColumn(float muf) {
    const int megahertz = toWholeNumber(muf, {fault_unit::report, markerColumnPlace});
    return std::min(megahertz + kChartZeroColumn, kChartLastColumn);
}

char rowMarker(const CaseRecord& record, float muf) {
    return record.flagOn && muf < record.flagFrequency ? '.' : '*';
}

}  // namespace tarvelo
