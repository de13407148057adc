#include "console/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvelo {

namespace {
ScreenRow blankRow(std::uint8_t attribute) {
    ScreenRow row;
    row.fill(Cell{' ', attribute});
    return row;
}


std::uint8_t attributeOf(int foreground, int background) {
    int value = (background % 8) * 16 + (foreground % 16);
    if (foreground >= 16) value += 128;  // blinking
    return static_cast<std::uint8_t>(value);
}
}  // namespace

// Sixteen characters into as many cells of one attribute, through a copy of
// their own: a block of fixed length that the text cannot overlap is one the
// compiler turns into a few vector moves.
constexpr std::size_t kBlock = 16;
void fillBlock(Cell* cells, const char* text, std::uint8_t attribute) {
    std::uint8_t codes[kBlock];
    std::memcpy(codes, text, kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) cells[i] = Cell{codes[i], attribute};
}

void fillCells(Cell* cells, std::string_view text, std::uint8_t attribute) {
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) fillBlock(cells + i, text.data() + i, attribute);
    for (; i < text.size(); ++i) cells[i] = Cell{static_cast<std::uint8_t>(text[i]), attribute};
}

// Four cells as one word, to look at their codes at once.
using FourCells = std::array<Cell, 4>;
constexpr std::uint64_t fourTimes(Cell cell) { return std::bit_cast<std::uint64_t>(FourCells{cell, cell, cell, cell}); }

std::size_t textLength(const ScreenRow& row) {
    static_assert(sizeof(FourCells) == sizeof(std::uint64_t) && kScreenColumns % 4 == 0);
    // Most rows end in many blanks, and blank rows are all blanks: four cells
    // at a time from the end, whatever their attributes.
    constexpr std::uint64_t codes = fourTimes(Cell{0xFF, 0});
    constexpr std::uint64_t blanks = fourTimes(Cell{' ', 0});
    std::size_t length = row.size();
    for (; length >= 4; length -= 4) {
        std::uint64_t word;
        std::memcpy(&word, &row[length - 4], sizeof word);
        if ((word & codes) != blanks) break;
    }
    while (length > 0 && row[length - 1].code == ' ') --length;
    return length;
}

std::string rowText(const ScreenRow& row) {
    std::string text(textLength(row), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(row[i].code);
    return text;
}

Screen::Screen() : attribute_(attributeOf(foreground_, background_)) { rows_.fill(blankRow(attribute_)); }

int Screen::lastNonBlankRow() const {
    for (int r = kScreenRows; r >= 1; --r)
        if (textLength(row(r)) > 0) return r;
    return 0;
}

void Screen::writeCharacter(std::uint8_t code) {
    if (code == 13) {
        endLine();
        return;
    }
    cursorRowCells()[static_cast<std::size_t>(cursorColumn_ - 1)] = Cell{code, attribute_};
    if (cursorColumn_ < kScreenColumns) {
        ++cursorColumn_;
    } else {
        // The cursor never rests beyond column 80: it moves on at once.
        advanceRow();
    }
}

void Screen::writeText(std::string_view text) {
    while (!text.empty()) {
        if (text.front() == '\r') {
            endLine();
            text.remove_prefix(1);
            continue;
        }
        // The characters up to the row's end or the next line end go into
        // the row in one run.
        const auto column = static_cast<std::size_t>(cursorColumn_ - 1);
        const std::size_t run = std::min({text.find('\r'), text.size(), kScreenColumns - column});
        fillCells(cursorRowCells().data() + column, text.substr(0, run), attribute_);
        text.remove_prefix(run);
        if (column + run == kScreenColumns) {
            advanceRow();
        } else {
            cursorColumn_ += static_cast<int>(run);
        }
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
    if (listener_) listener_->rowScrollingOff(row(1));
    // Row 1 leaves; its place in the ring becomes the new, blank row 24.
    rows_[firstTextRow_] = blankRow(attribute_);
    firstTextRow_ = (firstTextRow_ + 1) % kTextRows;
    ++scrollCount_;
}

void Screen::clear() {
    if (listener_) listener_->screenClearing(*this);
    rows_.fill(blankRow(attribute_));
    firstTextRow_ = 0;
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
    attribute_ = attributeOf(foreground, background);
}

}  // namespace tarvelo
