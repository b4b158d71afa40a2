#include "frontend/window/cursor.h"

namespace ortolan::window {

namespace {

constexpr Cursor DEFAULT_SHAPE{};

// The shape cursoron shows: the remembered one, or the adapter's current
// shape the first time (the usual underline if that one is hidden).
void remember_if_unknown(Screen& screen) {
    if (screen.remembered_start >= 0) return;
    const bool hidden = (screen.cursor.start & CURSOR_HIDDEN) != 0;
    screen.remembered_start = hidden ? DEFAULT_SHAPE.start : screen.cursor.start;
    screen.remembered_end = hidden ? DEFAULT_SHAPE.end : screen.cursor.end;
}

}  // namespace

// Hidden means the start line is exactly the hide value, the state that the
// menus test for.
void cursoroff(Screen& screen) {
    remember_if_unknown(screen);
    screen.cursor.start = CURSOR_HIDDEN;
}

void cursoron(Screen& screen) {
    remember_if_unknown(screen);
    screen.cursor.start = screen.remembered_start;
    screen.cursor.end = screen.remembered_end;
}

void setcursor(Screen& screen, int start, int end) {
    screen.remembered_start = start;
    screen.remembered_end = end;
    screen.cursor.start = start;
    screen.cursor.end = end;
}

void setcurpos(Screen& screen, int row, int col) {
    screen.cursor.row = row;
    screen.cursor.col = col;
}

void getcurpos(const Screen& screen, int& row, int& col, int& start, int& end) {
    row = screen.cursor.row;
    col = screen.cursor.col;
    start = screen.cursor.start;
    end = screen.cursor.end;
}

bool cursor_visible(const Screen& screen) { return (screen.cursor.start & CURSOR_HIDDEN) == 0; }

SavedCursor save_cursor(Screen& screen) {
    SavedCursor saved{screen.cursor.row, screen.cursor.col, cursor_visible(screen)};
    if (saved.visible) cursoroff(screen);
    return saved;
}

void restore_cursor(Screen& screen, const SavedCursor& saved) {
    setcurpos(screen, saved.row, saved.col);
    if (saved.visible) cursoron(screen);
}

void rehide_cursor(Screen& screen, const SavedCursor& saved) {
    setcurpos(screen, saved.row, saved.col);
    if (cursor_visible(screen)) cursoroff(screen);
}

}  // namespace ortolan::window
