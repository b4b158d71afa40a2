#pragma once

#include <string_view>

#include "frontend/window/screen.h"

namespace ortolan::window {

// Writes text with printstring and gives its hot character (the one at index
// hot) attribute attr; an index outside the text marks nothing.
void hotstring(Screen& screen, int row, int col, int hot, int attr, std::string_view text);

}  // namespace ortolan::window
