// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_editor.hpp"

#include <algorithm>
#include <utility>

#include "console/devices.hpp"

namespace tarvelo {

namespace {

constexpr int kTabStop = 8;

EditOutcome enterText(EditState& state, const std::string& text) {
    std::string line = state.line;
    if (state.insertMode) {
        line.insert(state.cursor, text);
    } else {
        line.replace(state.cursor, std::min(text.size(), line.size() - state.cursor), text);
    }
    if (line.size() > kMaxLineLength) return EditOutcome::refused;
    state.line = std::move(line);
    state.cursor += text.size();
    return EditOutcome::changed;
}

EditOutcome moveOrErase(EditState& state, int key) {
    switch (key) {
        case key::left:
            if (state.cursor > 0) --state.cursor;
            break;
        case key::right:
            if (state.cursor < state.line.size()) ++state.cursor;
            break;
        case key::end: state.cursor = state.line.size(); break;
        case key::ctrlEnd: state.line.erase(state.cursor); break;
        case key::escape:
            state.line.clear();
            state.cursor = 0;
            break;
    }
    return EditOutcome::changed;
}

bool isRefusedKey(int key) {
    switch (key) {
        case key::up:
        case key::down:
        case key::home:
        case key::ctrlHome:
        case key::ctrlLeft:
        case key::ctrlRight:
        case key::ctrlEnter:
        case kKeyRefused: return true;
        default: return key < 0 || key > 255;
    }
}

}  // namespace

EditOutcome applyKey(EditState& state, int key, int screenColumn) {
    switch (key) {
        case key::enter:
            state.insertMode = false;
            return EditOutcome::finished;
        case key::breakKey:
            state.insertMode = false;
            return EditOutcome::breakKey;
        case key::backspace:
            if (state.cursor > 0) state.line.erase(--state.cursor, 1);
            return EditOutcome::changed;
        case key::del:
            if (state.cursor < state.line.size()) state.line.erase(state.cursor, 1);
            return EditOutcome::changed;
        case key::insert:
            state.insertMode = !state.insertMode;
            return EditOutcome::changed;
        case key::tab: {
            // Blanks up to the next screen column that is a multiple of 8.
            const int blanks = kTabStop - screenColumn % kTabStop;
            return enterText(state, std::string(blanks, ' '));
        }
        case key::left:
        case key::right:
        case key::end:
        case key::ctrlEnd:
        case key::escape:
            state.insertMode = false;
            return moveOrErase(state, key);
        default:
            if (isRefusedKey(key)) return EditOutcome::refused;
            return enterText(state, std::string(1, static_cast<char>(key)));
    }
}

}  // namespace tarvelo
