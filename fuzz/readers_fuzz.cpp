// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the readers of the options' values. The first byte
// chooses the reader (d: --date, t: --tz, n: a number, s: --size), the rest
// is the value.
// Invariants: an accepted value is within its range and what the program
// writes of it reads back to the same value; a refusal is one printable line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cli/command.hpp"
#include "app/inputs/number_text.hpp"
#include "app/inputs/utc_offset.hpp"
#include "app/pictures/picture_file.hpp"
#include "fuzz_checks.hpp"

using namespace tarvelo;
using fuzzing::require;

namespace {

void checkDate(const std::string& text) {
    CommonOptions options;
    options.date = text;
    if (text.empty()) return;  // today
    CommandContext context;
    readClockOnce(context);
    const CaseDate date = resolveDate(options, context);
    require(date.month >= 1.0f && date.month <= 12.0f && date.day >= 1.0f);
    require(date.day <= static_cast<float>(daysInMonth(static_cast<int>(date.month))));
}

void checkOffset(const std::string& text) {
    CommonOptions options;
    options.utcOffset = text;
    const std::optional<LocalTime> local = resolveLocalTime(options, 2026, {6, 21});
    if (!local) return;
    const int offset = local->offsetMinutes;
    require(offset >= -12 * 60 && offset <= 14 * 60);
    require(local->zone.empty() == (text != "local"));
    if (local->zone.empty()) require(readUtcOffset(utcOffsetText(offset).substr(3)) == offset);
}

void checkNumber(const std::string& text) {
    CommonOptions options;
    options.flag = text;
    const std::optional<float> value = resolveFlag(options);
    if (!value) return;
    require(std::isfinite(*value));
    require(readNumber(shortestDecimal(*value)) == value);
}

void checkSize(const std::string& text) {
    const std::optional<PictureRequest> request = resolvePicture("x.png", text, "");
    require(request.has_value());
    for (const int side : {request->size.width, request->size.height}) require(side >= 200 && side <= 8000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0]) {
            case 'd':
                checkDate(text);
                break;
            case 't':
                checkOffset(text);
                break;
            case 'n':
                checkNumber(text);
                break;
            case 's':
                checkSize(text);
                break;
            default:
                break;
        }
    } catch (const UsageError& refusal) {
        fuzzing::requireShownInOneLine(refusal);
    }
    return 0;
}
