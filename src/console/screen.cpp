#include "console/screen.hpp"

namespace tarvelo {

namespace {
ScreenRow blankRow(std::uint8_t attribute) {
    ScreenRow row;
    row.fill(Cell{' ', attribute});
    return row;
}
}  // namespace

std::string rowText(const ScreenRow& row) {
    std::string text;
    text.reserve(row.size());
    for (const Cell& c : row) text.push_back(static_cast<char>(c.code));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

Screen::Screen() { rows_.fill(blankRow(attribute())); }

std::uint8_t Screen::attribute() const {
    int value = (background_ % 8) * 16 + (foreground_ % 16);
    if (foreground_ >= 16) value += 128;  // blinking
    return static_cast<std::uint8_t>(value);
}

int Screen::lastNonBlankRow() const {
    for (int r = kScreenRows; r >= 1; --r) {
        for (const Cell& c : row(r))
            if (c.code != ' ') return r;
    }
    return 0;
}

void Screen::writeCharacter(std::uint8_t code) {
    if (code == 13) {
        endLine();
        return;
    }
    rows_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{code, attribute()};
    if (cursorColumn_ < kScreenColumns) {
        ++cursorColumn_;
    } else {
        // The cursor never rests beyond column 80: it moves on at once.
        advanceRow();
    }
}

void Screen::endLine() { advanceRow(); }

void Screen::advanceRow() {
    cursorColumn_ = 1;
    if (cursorRow_ >= kTextRows) {
        // Row 25 takes no part in the flow: a line end there scrolls rows 1 to 24.
        scrollTextRows();
        cursorRow_ = kTextRows;
    } else {
        ++cursorRow_;
    }
}

void Screen::scrollTextRows() {
    if (listener_) listener_->rowScrollingOff(rows_[0]);
    for (int r = 0; r + 1 < kTextRows; ++r) rows_[r] = rows_[r + 1];
    rows_[kTextRows - 1] = blankRow(attribute());
    ++scrollCount_;
}

void Screen::clear() {
    if (listener_) listener_->screenClearing(*this);
    rows_.fill(blankRow(attribute()));
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void Screen::placeCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

void Screen::setColour(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

}  // namespace tarvelo
