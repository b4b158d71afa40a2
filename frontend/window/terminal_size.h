#pragma once

#include <string>
#include <vector>

namespace ortolan::window {

inline constexpr const char* NEEDED_SIZE = "2ortolan needs a terminal of at least 80 x 25";

// Whether a terminal of the given size cannot show the whole 80 x 25 screen.
bool too_small(int columns, int rows);

// What a terminal too small for the screen shows instead, until it is
// enlarged: the size needed and the size it has, the words wrapped to its
// width, at most as many lines as it has rows.
std::vector<std::string> too_small_message(int columns, int rows);

}  // namespace ortolan::window
