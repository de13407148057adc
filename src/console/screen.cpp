// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvelo {

namespace {

std::uint8_t attributeOf(int foreground, int background) {
    int value = (background % 8) * 16 + (foreground % 16);
    if (foreground >= 16) value += 128;  // blinking
    return static_cast<std::uint8_t>(value);
}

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

// How much of text goes into a row with room cells left: up to the row's end
// or the first line end (code 13). Runs are short, too short to pay for a
// call to memchr: eight characters at a time, as a word holds code 13 where
// the word XOR 13 in every byte has a zero byte.
std::size_t lineRunLength(std::string_view text, std::size_t room) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    constexpr std::uint64_t lineEnds = 0x0D * ones;
    const std::size_t limit = std::min(text.size(), room);
    std::size_t length = 0;
    for (; length + sizeof ones <= limit; length += sizeof ones) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + length, sizeof word);
        const std::uint64_t marked = word ^ lineEnds;
        if (((marked - ones) & ~marked & highBits) != 0) break;
    }
    while (length < limit && text[length] != '\r') ++length;
    return length;
}

// Four cells as one word, to look at their codes at once.
using FourCells = std::array<Cell, 4>;
constexpr std::uint64_t fourTimes(Cell cell) { return std::bit_cast<std::uint64_t>(FourCells{cell, cell, cell, cell}); }

// The text length of a row whose cells from end on are blank.
std::size_t trimmedLength(const ScreenRow& row, std::size_t end) {
    static_assert(sizeof(FourCells) == sizeof(std::uint64_t));
    // Rows often end in many blanks: four cells at a time from the end,
    // whatever their attributes.
    constexpr std::uint64_t codes = fourTimes(Cell{0xFF, 0});
    constexpr std::uint64_t blanks = fourTimes(Cell{' ', 0});
    std::size_t length = end;
    for (; length >= 4; length -= 4) {
        std::uint64_t word;
        std::memcpy(&word, &row[length - 4], sizeof word);
        if ((word & codes) != blanks) break;
    }
    while (length > 0 && row[length - 1].code == ' ') --length;
    return length;
}

}  // namespace

std::size_t textLength(const ScreenRow& row) { return trimmedLength(row, row.size()); }

std::string rowText(const ScreenRow& row) {
    std::string text(textLength(row), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(row[i].code);
    return text;
}

Screen::Screen() : attribute_(attributeOf(foreground_, background_)) { rows_.fill(blankRow()); }

const ScreenRow& Screen::blankRow() {
    if (blank_[0].attribute != attribute_) blank_.fill(Cell{' ', attribute_});
    return blank_;
}

std::size_t Screen::textLength(int r) const { return trimmedLength(row(r), written_[storedRow(r)]); }

int Screen::lastNonBlankRow() const {
    for (int r = kScreenRows; r >= 1; --r)
        if (textLength(r) > 0) return r;
    return 0;
}

void Screen::writeCharacter(std::uint8_t code) { writeText(std::string_view(reinterpret_cast<const char*>(&code), 1)); }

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
        const std::size_t stored = storedRow(cursorRow_);
        const std::size_t run = lineRunLength(text, kScreenColumns - column);
        fillCells(rows_[stored].data() + column, text.substr(0, run), attribute_);
        text.remove_prefix(run);
        moveOn(stored, column + run);
    }
}

void Screen::writeBlanks(std::size_t count) {
    while (count > 0) {
        const auto column = static_cast<std::size_t>(cursorColumn_ - 1);
        const std::size_t stored = storedRow(cursorRow_);
        const std::size_t run = std::min(count, kScreenColumns - column);
        std::fill_n(rows_[stored].data() + column, run, Cell{' ', attribute_});
        count -= run;
        moveOn(stored, column + run);
    }
}

void Screen::moveOn(std::size_t stored, std::size_t end) {
    written_[stored] = std::max(written_[stored], static_cast<std::uint8_t>(end));
    // The cursor never rests beyond column 80: it moves on at once.
    if (end == kScreenColumns) {
        advanceRow();
    } else {
        cursorColumn_ = static_cast<int>(end) + 1;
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
    rowsAbove_.push_back(row(1));
    if (rowsAbove_.size() > kRowsKeptAbove) rowsAbove_.pop_front();
    viewOffset_ = 0;
    // Row 1 leaves; its place in the ring becomes the new, blank row 24.
    rows_[firstTextRow_] = blankRow();
    written_[firstTextRow_] = 0;
    firstTextRow_ = (firstTextRow_ + 1) % kTextRows;
    ++scrollCount_;
}

void Screen::clear() {
    if (listener_) listener_->screenClearing(*this);
    rowsAbove_.clear();
    viewOffset_ = 0;
    rows_.fill(blankRow());
    written_.fill(0);
    firstTextRow_ = 0;
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

const ScreenRow& Screen::viewRow(int r) const {
    if (viewOffset_ == 0 || r > kTextRows) return row(r);
    const std::size_t index = rowsAbove_.size() - static_cast<std::size_t>(viewOffset_) + static_cast<std::size_t>(r - 1);
    if (index < rowsAbove_.size()) return rowsAbove_[index];
    return row(static_cast<int>(index - rowsAbove_.size()) + 1);
}

const ScreenRow* Screen::rowAboveView(int back) const {
    const long index = static_cast<long>(rowsAbove_.size()) - viewOffset_ - back;
    return index >= 0 ? &rowsAbove_[static_cast<std::size_t>(index)] : nullptr;
}

bool Screen::moveView(int rows) {
    const int moved = std::clamp(viewOffset_ + rows, 0, static_cast<int>(rowsAbove_.size()));
    if (moved == viewOffset_) return false;
    viewOffset_ = moved;
    return true;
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
