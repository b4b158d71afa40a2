/*
 * Writes a text, then recolours one cell of it; hot counts from 0, hence column col + hot.
 */
#include "frontend/window/hotstring.h"

#include "frontend/window/video.h"

namespace ortolan::window {

void hotstring(Screen& screen, int row, int col, int hot, int attr, std::string_view text) {
    printstring(screen, row, col, text);
    if (hot >= 0 && hot < static_cast<int>(text.size())) setone(screen, row, col + hot, attr);
}

}  // namespace ortolan::window
