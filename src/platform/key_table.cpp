#include "platform/key_table.hpp"

#include <curses.h>

#include <array>
#include <utility>

#include "console/devices.hpp"

namespace tarvelo::platform {
namespace {

// Editing keys of the PC keyboard and the control codes they give.
constexpr std::array<std::pair<int, int>, 14> kKeypadKeys{{
    {KEY_ENTER, 13},
    {KEY_BACKSPACE, 8},
    {KEY_DC, 127},
    {KEY_LEFT, 29},
    {KEY_RIGHT, 28},
    {KEY_UP, 30},
    {KEY_DOWN, 31},
    {KEY_HOME, 11},
    {KEY_END, 14},
    {KEY_IC, 18},
    // The keypad's corner keys, which some terminals report for Home and End.
    {KEY_A1, 11},
    {KEY_C1, 14},
    // The names VT220-style terminals give the keys above Home and End.
    {KEY_FIND, 11},
    {KEY_SELECT, 14},
}};

}  // namespace

int decodeKey(int cursesKey, const RuntimeKeyCodes& runtime) {
    if (cursesKey >= 0 && cursesKey <= 255) {
        // Backspace sends DEL or BS depending on the terminal; the PC key
        // gives 8 either way. The Delete key arrives as KEY_DC.
        if (cursesKey == 127) return 8;
        return cursesKey;
    }
    const std::pair<int, int> controlKeys[] = {
        {runtime.ctrlEnd, 5},
        {runtime.ctrlHome, 12},
        {runtime.ctrlLeft, 2},
        {runtime.ctrlRight, 6},
    };
    for (const auto& [code, key] : controlKeys)
        if (code > 255 && code == cursesKey) return key;
    for (const auto& [code, key] : kKeypadKeys)
        if (code == cursesKey) return key;
    return kKeyRefused;
}

}  // namespace tarvelo::platform
