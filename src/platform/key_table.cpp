// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_table.hpp"

#include <curses.h>

#include <array>
#include <utility>

#include "console/key_codes.hpp"

namespace tarvelo::platform {
namespace {

// Editing keys of the PC keyboard and the control codes they give.
constexpr std::array<std::pair<int, int>, 16> kKeypadKeys{{
    {KEY_ENTER, key::enter},
    {KEY_BACKSPACE, key::backspace},
    {KEY_DC, key::del},
    {KEY_LEFT, key::left},
    {KEY_RIGHT, key::right},
    {KEY_UP, key::up},
    {KEY_DOWN, key::down},
    {KEY_HOME, key::home},
    {KEY_END, key::end},
    {KEY_IC, key::insert},
    {KEY_PPAGE, key::pageUp},
    {KEY_NPAGE, key::pageDown},
    // The keypad's corner keys, which some terminals report for Home and End.
    {KEY_A1, key::home},
    {KEY_C1, key::end},
    // The names VT220-style terminals give the keys above Home and End.
    {KEY_FIND, key::home},
    {KEY_SELECT, key::end},
}};

}  // namespace

int decodeKey(int cursesKey, const RuntimeKeyCodes& runtime) {
    if (cursesKey >= 0 && cursesKey <= 255) {
        // Backspace sends DEL or BS depending on the terminal; the PC key
        // gives 8 either way. The Delete key arrives as KEY_DC.
        if (cursesKey == key::del) return key::backspace;
        return cursesKey;
    }
    const std::pair<int, int> controlKeys[] = {
        {runtime.ctrlEnd, key::ctrlEnd},
        {runtime.ctrlHome, key::ctrlHome},
        {runtime.ctrlLeft, key::ctrlLeft},
        {runtime.ctrlRight, key::ctrlRight},
    };
    for (const auto& [code, keyCode] : controlKeys)
        if (code > 255 && code == cursesKey) return keyCode;
    for (const auto& [code, keyCode] : kKeypadKeys)
        if (code == cursesKey) return keyCode;
    return kKeyRefused;
}

}  // namespace tarvelo::platform
