#pragma once
// The questions of one case: end points, date, solar activity, hard copy and
// flagging, each asked again until its answer is valid.

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "dialogue/case_record.hpp"

namespace tarvelo {

// choice: a whole number from 1 to 17. The screen holds only the title banner.
CaseRecord runCaseDialogue(Console& console, LineInput& input, int choice);

}  // namespace tarvelo
