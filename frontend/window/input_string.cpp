/*
 * Runs the edit loop of a text field: each pass redraws the whole field from text, waits for one
 * key and applies it to text, so the screen needs no update of its own after an edit.
 */
#include "frontend/window/input_field.h"

#include <algorithm>

#include "frontend/window/cursor.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::window {

// The cursor sits after the last character, or on it when the field is full.
int inputstring(Console& console, int display_only, int row, int col, int width, std::string& text) {
    Screen& screen = console.screen;
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    // Display-only mode leaves the caller's text uncut; only the copy shown is shortened.
    if (display_only == 0 && text.size() > room) text.resize(room);
    for (;;) {
        std::string shown = text.substr(0, room);
        shown.resize(room, ' ');
        setcurpos(screen, row, col);
        printstring(screen, row, col, shown);
        if (display_only != 0) return 0;

        // With width 5, three characters put the cursor at col + 3, and five at col + 4, still
        // inside the field.
        const int at = std::min(static_cast<int>(text.size()), std::max(width - 1, 0));
        setcurpos(screen, row, col + at);
        cursoron(screen);
        const int key = waitkey(console);
        cursoroff(screen);

        if (key == keys::backspace) {
            if (!text.empty()) text.pop_back();
        } else if (key == keys::home) {
            text.clear();
        } else if (is_text_key(key)) {
            if (text.size() < room) text += static_cast<char>(key);
        } else {
            return key;
        }
    }
}

}  // namespace ortolan::window
