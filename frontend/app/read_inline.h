#pragma once

#include <string>
#include <string_view>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The in-line records of task read captures, entered animal by animal after
// the task card: the format card, "READ INPUT DATA" and one record a card.

// XY reduced: an identifier and captures of occasion and trap coordinates.
void enter_reduced_records(FrontEnd& app);

// X matrix: an identifier and its capture history of 0s and 1s.
void enter_matrix_records(FrontEnd& app);

// The capture group of an XY reduced record as the format card reads it:
// the occasion in two columns, then the x and the y coordinate each in a
// field of width (1 for a small grid, 2 for a large one), one blank apart.
std::string reduced_group(int occasion, int x, int y, int width);

// The coordinates typed for a capture: two whole numbers from 1 to 9 (width
// 1) or 1 to 99 (width 2), apart by blanks or a comma. False otherwise.
bool parse_coordinates(std::string_view text, int width, int& x, int& y);

}  // namespace ortolan::app
