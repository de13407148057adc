// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions of one case: end points, date, solar activity, hard copy and
// flagging, each asked again until its answer is valid.

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "dialogue/case_record.hpp"
#include "dialogue/stations.hpp"

namespace tarvelo {

// choice: a menu entry from 1 to 17 other than one without a destination;
// presets start from the given home station. The screen holds only the
// title banner.
CaseRecord runCaseDialogue(Console& console, LineInput& input, const Stations& stations, int choice);

}  // namespace tarvelo
