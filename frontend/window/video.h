#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "frontend/window/screen.h"

namespace ortolan::window {

// The screen layer: block and single-cell writes into the screen buffer.
// Rectangles are given by their corners, borders included, 1-based. Parts
// of a rectangle or text that lie beyond the screen's edges are clipped;
// a rectangle whose second corner lies above or left of the first is empty.

// Fills the rectangle with ch in attribute attr.
void fillscreen(Screen& screen, int r1, int c1, int r2, int c2, int ch, int attr);

// Changes only the attributes of the rectangle.
void setattrib(Screen& screen, int r1, int c1, int r2, int c2, int attr);

// Copies the rectangle's cells, row by row.
std::vector<Cell> savescreen(const Screen& screen, int r1, int c1, int r2, int c2);

// Copies saved cells back, row by row; a buffer shorter than the rectangle
// restores only the cells it holds.
void restorescreen(Screen& screen, int r1, int c1, int r2, int c2, std::span<const Cell> buf);

// Writes the characters of text from (row, col) to the right, keeping the
// attributes; the text stops at the screen's right edge.
void printstring(Screen& screen, int row, int col, std::string_view text);

// printstring starting at col - length / 2, so that text is centred on col.
void printcenter(Screen& screen, int row, int col, std::string_view text);

// One character with its attribute.
void fillone(Screen& screen, int row, int col, int ch, int attr);

// One character, keeping the attribute.
void printone(Screen& screen, int row, int col, int ch);

// A new attribute for the character under (row, col).
void setone(Screen& screen, int row, int col, int attr);

}  // namespace ortolan::window
