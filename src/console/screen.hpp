// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text screen as plain data: 25 rows of 80 cells, each a character code
// and an attribute byte, with the cursor, the colour state and the flow of
// text through rows 1 to 24. Everything the program shows is drawn here
// first; a terminal back end only mirrors it.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace tarvelo {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kTextRows = 24;  // the flow of text never reaches row 25

struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t attribute = 7;
    bool operator==(const Cell&) const = default;
};

using ScreenRow = std::array<Cell, kScreenColumns>;

// The number of cells up to the row's last non-blank character.
std::size_t textLength(const ScreenRow& row);
// The row's character codes as text, trailing blanks removed.
std::string rowText(const ScreenRow& row);

// Told about content that is about to leave the screen, so that a plain
// transcript or the history above a taller terminal can keep it.
class ScreenListener {
public:
    virtual ~ScreenListener() = default;
    virtual void rowScrollingOff(const ScreenRow& row) = 0;
    virtual void screenClearing(const class Screen& screen) = 0;
};

class Screen {
public:
    Screen();

    // --- reading -----------------------------------------------------------
    const Cell& cell(int row, int column) const { return this->row(row)[column - 1]; }
    const ScreenRow& row(int row) const { return rows_[storedRow(row)]; }
    std::string rowText(int r) const { return tarvelo::rowText(row(r)); }
    // textLength of row r, without looking at the cells never written since
    // the row was last blanked.
    std::size_t textLength(int r) const;
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    std::uint8_t attribute() const { return attribute_; }
    // How many times rows 1 to 24 have scrolled up; lets the line editor
    // follow a line whose start has moved up.
    std::uint64_t scrollCount() const { return scrollCount_; }
    // The last row holding a non-blank character, 0 when the screen is blank.
    int lastNonBlankRow() const;

    // --- the view: what a display shows of the screen ---------------------
    // Rows 1 to 24 as a display shows them: the screen's own rows, or, with
    // the view moved back over the rows that scrolled off the top since the
    // last clearing, those rows first and the screen's rows below them, as a
    // pager shows what went by. Row 25 is always the screen's.
    const ScreenRow& viewRow(int row) const;
    // The row that many rows (1 or more) above the view's first row, for a
    // display taller than the screen; nothing where no kept row is there.
    const ScreenRow* rowAboveView(int back) const;
    // How many rows the view is moved back; 0 shows the screen itself.
    int viewOffset() const { return viewOffset_; }
    // Moves the view back (positive) or forward by rows, within the rows kept;
    // false when it cannot move that way at all.
    bool moveView(int rows);
    void resetView() { viewOffset_ = 0; }

    // --- changing (unchecked; the console validates arguments) -------------
    void setListener(ScreenListener* listener) { listener_ = listener; }
    // A printable character goes into the cursor cell; a character written in
    // column 80 moves the cursor on to the next row at once. Code 13 is the
    // screen's line end. Other codes are written as they are.
    void writeCharacter(std::uint8_t code);
    // Each character of text as writeCharacter writes it.
    void writeText(std::string_view text);
    // count blanks, as writeText writes them.
    void writeBlanks(std::size_t count);
    void endLine();
    void clear();
    void placeCursor(int row, int column);
    void setColour(int foreground, int background);

private:
    void advanceRow();
    void scrollTextRows();
    // Blanks in the current attribute. Copying a row is much cheaper than
    // filling one cell by cell, and rows are blanked at every scroll and
    // clearing, nearly always in the attribute of the last time.
    const ScreenRow& blankRow();
    // After the cells of the cursor's row (kept at stored) were written from
    // the cursor up to end.
    void moveOn(std::size_t stored, std::size_t end);
    // Where row r is kept: rows 1 to 24 in a ring that scrolling turns by one
    // row instead of moving every row up; row 25 after them.
    std::size_t storedRow(int r) const {
        if (r > kTextRows) return static_cast<std::size_t>(r - 1);
        return (firstTextRow_ + static_cast<std::size_t>(r - 1)) % kTextRows;
    }

    std::array<ScreenRow, kScreenRows> rows_{};
    std::size_t firstTextRow_ = 0;
    // For each kept row, how many cells from its start may hold other than
    // blanks; the rest of the row is blank.
    std::array<std::uint8_t, kScreenRows> written_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    std::uint8_t attribute_;  // of the colour state, worked out when it changes
    ScreenRow blank_{};       // of blankRow, in the attribute of its first cell
    std::uint64_t scrollCount_ = 0;
    ScreenListener* listener_ = nullptr;
    // The rows that scrolled off the top since the last clearing, oldest
    // first: a report's header, which an 80 x 24 screen cannot hold with
    // its table. Beyond this many, more than any display is tall, the
    // oldest go.
    static constexpr std::size_t kRowsKeptAbove = 1000;
    std::deque<ScreenRow> rowsAbove_;
    int viewOffset_ = 0;
};

}  // namespace tarvelo
