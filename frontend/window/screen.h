#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ortolan::window {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int ROW_BYTES = SCREEN_COLS * 2;

// The attribute of a cleared text screen: light grey on black.
inline constexpr std::uint8_t NORMAL_ATTR = 0x07;

// The cursor shape is the pair of scan lines of the text-mode cursor; a
// start line with bit 5 set (32) hides it.
inline constexpr int CURSOR_HIDDEN = 0x20;

// One character cell: a code-page-437 character and its attribute.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = NORMAL_ATTR;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// What the display adapter knows about the cursor.
struct Cursor {
    int row = 1;
    int col = 1;
    int start = 6;  // the usual underline shape of a colour text mode
    int end = 7;
};

// The 80 x 25 text screen as the display adapter holds it: 4000 bytes, the
// cell of (row, col) at offset (row - 1) * 160 + (col - 1) * 2, character
// first. Coordinates are 1-based. Everything the window library draws goes
// into this buffer; a backend shows it. Cells outside the screen are never
// written and read as blanks, so that a caller's rectangle that reaches past
// an edge is clipped rather than written into memory beyond the buffer.
class Screen {
public:
    Screen();

    static constexpr bool contains(int row, int col) {
        return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS;
    }

    Cell cell(int row, int col) const;
    void put(int row, int col, Cell cell);
    void put_char(int row, int col, std::uint8_t ch);
    void put_attr(int row, int col, std::uint8_t attr);

    // The video memory itself, for backends and tests.
    std::span<const std::uint8_t, SCREEN_ROWS * ROW_BYTES> memory() const { return memory_; }

    // The cursor as the adapter shows it.
    Cursor cursor;
    // The shape that cursoron restores; -1 until it is first needed.
    int remembered_start = -1;
    int remembered_end = -1;

private:
    static constexpr std::size_t offset(int row, int col) {
        return static_cast<std::size_t>((row - 1) * ROW_BYTES + (col - 1) * 2);
    }

    std::array<std::uint8_t, SCREEN_ROWS * ROW_BYTES> memory_;
};

}  // namespace ortolan::window
