/*
 * Shifts the contents of a window and draws scroll bars on its border. Scrolling works on a copy
 * of the cells, so the direction of the move does not matter for overlapping lines, and the result
 * is written back in one step. The two bars share thumb_offset and differ only in the axis they
 * run along; they keep no state, so the caller passes the position each time.
 */
#include "frontend/window/scroll.h"

#include <algorithm>
#include <new>

#include "frontend/window/box.h"
#include "frontend/window/fatal_error.h"
#include "frontend/window/video.h"

namespace ortolan::window {

namespace {

// The thumb's offset within a track of the given length.
int thumb_offset(int pos, int total, int track_span) {
    // An empty total puts the thumb at the start and avoids a division by zero.
    if (total <= 0) return 0;
    // Multiplying before dividing keeps the fraction: pos 50 of 200 on a span of 16 gives 800 /
    // 200 = 4. The clamp holds the result between 0 and track_span.
    return std::clamp(pos, 0, total) * track_span / total;
}

}  // namespace

// The area goes through a buffer, is shifted there and written back, so that
// the cells vacated keep their old contents unless attr blanks them.
void scroll_window(Screen& screen, const WINDOW* window, int n, int dir, int attr) {
    if (window == nullptr || dir < SCROLL_UP || dir > SCROLL_WHOLE_RIGHT) return;
    // The first four directions spare the border; the whole-rectangle ones move it along with the
    // contents.
    const int inset = dir < SCROLL_WHOLE_UP ? 1 : 0;
    const int r1 = window->row1 + inset, c1 = window->col1 + inset;
    const int r2 = window->row2 - inset, c2 = window->col2 - inset;
    const int height = r2 - r1 + 1, width = c2 - c1 + 1;
    // A window too small to have an inside has nothing to move.
    if (height <= 0 || width <= 0) return;

    std::vector<Cell> area;
    try {
        area = savescreen(screen, r1, c1, r2, c2);
    } catch (const std::bad_alloc&) {
        throw FatalError("Not enough memory to allocate scroll buffer", 1);
    }
    // Starting from a copy of the old cells is what lets vacated cells keep their contents when
    // attr is 0.
    std::vector<Cell> shifted = area;
    const auto at = [width](int row, int col) { return static_cast<std::size_t>(row * width + col); };
    const Cell blank{' ', static_cast<std::uint8_t>(attr)};

    // The whole-rectangle directions follow the inner ones in the same order, so the remainder
    // drops the difference: SCROLL_WHOLE_LEFT is 6, and 6 % 4 is SCROLL_LEFT.
    const int way = dir % 4;
    const bool vertical = way == SCROLL_UP || way == SCROLL_DOWN;
    const int shift = std::clamp(n, 0, vertical ? height : width);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Each target cell looks up where its content comes from. Scrolling 5 lines up by 1,
            // row 0 takes row 1, while row 4 would need row 5, which is outside, and so counts as
            // vacated.
            int from_row = row, from_col = col;
            if (way == SCROLL_UP) from_row += shift;
            if (way == SCROLL_DOWN) from_row -= shift;
            if (way == SCROLL_LEFT) from_col += shift;
            if (way == SCROLL_RIGHT) from_col -= shift;
            const bool vacated = from_row < 0 || from_row >= height || from_col < 0 || from_col >= width;
            if (!vacated)
                shifted[at(row, col)] = area[at(from_row, from_col)];
            else if (attr != 0)
                shifted[at(row, col)] = blank;
        }
    restorescreen(screen, r1, c1, r2, c2, shifted);
}

void vertical_bar(Screen& screen, const WINDOW* window, int pos, int total, int attr) {
    if (window == nullptr) return;
    const int col = window->col2;
    fillone(screen, window->row1 + 1, col, ARROW_UP, attr);
    fillone(screen, window->row2 - 1, col, ARROW_DOWN, attr);
    for (int row = window->row1 + 2; row <= window->row2 - 2; ++row) fillone(screen, row, col, BAR_TRACK, attr);
    // The span is one less than the number of track cells, so that pos == total lands on the last
    // of them. With row1 = 1 and row2 = 12 the track is rows 3 to 10 and the span 7. The thumb is
    // drawn last because it replaces a track cell.
    const int span = std::max(0, window->row2 - window->row1 - 4);
    fillone(screen, window->row1 + 2 + thumb_offset(pos, total, span), col, BAR_THUMB, attr);
}

void horizontal_bar(Screen& screen, const WINDOW* window, int pos, int total, int attr) {
    if (window == nullptr) return;
    const int row = window->row2;
    fillone(screen, row, window->col1 + 1, ARROW_LEFT, attr);
    fillone(screen, row, window->col2 - 1, ARROW_RIGHT, attr);
    for (int col = window->col1 + 2; col <= window->col2 - 2; ++col) fillone(screen, row, col, BAR_TRACK, attr);
    // In a window too narrow for a track the span stays 0 rather than going negative.
    const int span = std::max(0, window->col2 - window->col1 - 4);
    fillone(screen, row, window->col1 + 2 + thumb_offset(pos, total, span), BAR_THUMB, attr);
}

}  // namespace ortolan::window
