#pragma once

#include "frontend/window/screen.h"

namespace ortolan::window {

// The text cursor: its position and its shape (start and end scan lines).
// The screen remembers the last shape set, so that the cursor can be hidden
// and shown again as it was.

// Hides the cursor, remembering its shape first if none is remembered yet.
void cursoroff(Screen& screen);

// Shows the cursor with the remembered shape.
void cursoron(Screen& screen);

// Remembers a new shape and shows it.
void setcursor(Screen& screen, int start, int end);

void setcurpos(Screen& screen, int row, int col);

void getcurpos(const Screen& screen, int& row, int& col, int& start, int& end);

// True unless the shape's start line carries the hide bit.
bool cursor_visible(const Screen& screen);

// The cursor as a bar, menu or dialog found it.
struct SavedCursor {
    int row = 1;
    int col = 1;
    bool visible = false;
};

// Reads the cursor and hides it (menus and dialogs work without one).
SavedCursor save_cursor(Screen& screen);

// Puts the cursor back where it was and shows it if it was visible.
void restore_cursor(Screen& screen, const SavedCursor& saved);

// After a menu entry's routine: the cursor goes back where the menu found it
// and stays hidden while the menu waits for its next key.
void rehide_cursor(Screen& screen, const SavedCursor& saved);

}  // namespace ortolan::window
