// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_input.hpp"

#include <algorithm>
#include <array>

namespace tarvelo {

namespace {

// Where the typed line stands on the screen. The line may wrap over row
// ends, and typing past row 24 scrolls it up, so its start is tracked
// together with the scroll count at the time it was taken.
class LineOnScreen {
public:
    explicit LineOnScreen(Screen& screen)
        : screen_(screen),
          startRow_(screen.cursorRow()),
          startColumn_(screen.cursorColumn()),
          scrollsAtStart_(screen.scrollCount()) {}

    // Rewrites positions from `from` on: the line's characters, then blanks
    // over what the line held before and no longer does.
    void redraw(const std::string& line, std::size_t from, std::size_t previousLength) {
        const std::size_t end = std::max(line.size(), previousLength);
        for (std::size_t i = from; i < end; ++i) {
            if (!placeCursorAt(i)) continue;
            screen_.writeCharacter(i < line.size() ? static_cast<std::uint8_t>(line[i]) : ' ');
        }
    }

    void showCursorAt(std::size_t index) {
        if (!placeCursorAt(index)) screen_.placeCursor(1, 1);
    }

    int columnOf(std::size_t index) const {
        return static_cast<int>((startColumn_ - 1 + static_cast<long>(index)) % kScreenColumns) + 1;
    }

private:
    // False when that position has scrolled off the top.
    bool placeCursorAt(std::size_t index) {
        const long scrolled = static_cast<long>(screen_.scrollCount() - scrollsAtStart_);
        const long offset = startColumn_ - 1 + static_cast<long>(index);
        const long row = startRow_ - scrolled + offset / kScreenColumns;
        if (row < 1) return false;
        if (row > kTextRows) {
            // Only the position just past a line that filled row 24 to its
            // end: writing there has already scrolled, so it is row 24.
            screen_.placeCursor(kTextRows, 1);
            return true;
        }
        screen_.placeCursor(static_cast<int>(row), static_cast<int>(offset % kScreenColumns) + 1);
        return true;
    }

    Screen& screen_;
    int startRow_;
    int startColumn_;
    std::uint64_t scrollsAtStart_;
};

// How far a key moves the view back: a row for Up and Down, all but one of
// the screen's rows for Page Up and Page Down, so that one row stays in view
// from the page before; 0 for any other key.
int viewMoveOf(int key) {
    constexpr int kPage = kTextRows - 1;
    switch (key) {
        case key::up: return 1;
        case key::down: return -1;
        case key::pageUp: return kPage;
        case key::pageDown: return -kPage;
        default: return 0;
    }
}

}  // namespace

std::string LineInput::typeLine(ViewKeys viewKeys) {
    LineOnScreen onScreen(console_.screen());
    EditState state;
    state.insertMode = insertMode_;
    for (;;) {
        const int key = console_.readKey(state.insertMode ? CursorShape::tall : CursorShape::normal);
        if (viewKeys == ViewKeys::scrollBack) {
            // The key read shows the view moved; any other key, the screen.
            if (const int rows = viewMoveOf(key)) {
                console_.screen().moveView(rows);
                continue;
            }
            console_.screen().resetView();
        }
        const std::string before = state.line;
        const EditOutcome outcome = applyKey(state, key, onScreen.columnOf(state.cursor));
        insertMode_ = state.insertMode;
        switch (outcome) {
            case EditOutcome::breakKey: console_.breakProgram();
            case EditOutcome::refused: console_.refusalSound(); continue;
            case EditOutcome::finished:
                onScreen.showCursorAt(state.line.size());
                console_.endLine(OutputChannel::screen);
                return state.line;
            case EditOutcome::changed: {
                const auto firstChange = static_cast<std::size_t>(
                    std::mismatch(before.begin(), before.end(), state.line.begin(), state.line.end()).first -
                    before.begin());
                onScreen.redraw(state.line, firstChange, before.size());
                onScreen.showCursorAt(state.cursor);
                continue;
            }
        }
    }
}

std::vector<Answer> LineInput::inputLine(std::string_view prompt, std::span<const AnswerKind> kinds,
                                         ViewKeys viewKeys) {
    for (;;) {
        console_.writeText(prompt);
        const std::string line = typeLine(viewKeys);
        ConversionResult result = convertLine(line, kinds);
        if (auto* values = std::get_if<std::vector<Answer>>(&result)) return std::move(*values);
        if (std::get<ConversionFailure>(result) == ConversionFailure::overflow)
            console_.printLine(OutputChannel::screen, "Overflow");
        console_.printLine(OutputChannel::screen, "?Redo from start");
    }
}

float LineInput::inputNumber(std::string_view prompt, ViewKeys viewKeys) {
    static constexpr std::array kinds{AnswerKind::number};
    return std::get<float>(inputLine(prompt, kinds, viewKeys)[0]);
}

std::pair<float, float> LineInput::inputTwoNumbers(std::string_view prompt) {
    static constexpr std::array kinds{AnswerKind::number, AnswerKind::number};
    const std::vector<Answer> values = inputLine(prompt, kinds);
    return {std::get<float>(values[0]), std::get<float>(values[1])};
}

std::string LineInput::inputText(std::string_view prompt) {
    static constexpr std::array kinds{AnswerKind::text};
    return std::get<std::string>(inputLine(prompt, kinds)[0]);
}

}  // namespace tarvelo
