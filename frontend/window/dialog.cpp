/*
 * Runs modal dialogs on the text screen: dialog_menu sizes a window from its lines and buttons,
 * draws it, loops on keys until a button is chosen, and closes it again. The cursor is hidden for
 * the whole time and put back last. display_error and yes_no_cancel are the same dialog with a
 * fixed place and button set.
 */
#include "frontend/window/dialog.h"

#include <algorithm>

#include "frontend/window/box.h"
#include "frontend/window/cursor.h"
#include "frontend/window/hotstring.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"
#include "frontend/window/window.h"

namespace ortolan::window {

namespace {

int length(const std::string& text) { return static_cast<int>(text.size()); }

// A button is its text two columns inside a frame three rows high.
void draw_button(Console& console, int bottom, int x, const MENU& button, bool selected) {
    // The frame is four columns wider than the text, which the width sums in dialog_menu rely on;
    // a single argument of 0 gives the selected button its double line.
    drawbox(console.screen, bottom - 3, x, bottom - 1, x + length(button.string) + 3, selected ? 0 : 1,
            console.menu_att);
    hotstring(console.screen, bottom - 2, x + 2, button.hotkey, console.menu_hotkey, button.string);
}

// The first button whose hot character is the key, or -1.
int button_of(std::span<const MENU> buttons, int key) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (upper(hot_char(buttons[i].string, buttons[i].hotkey)) == upper(key)) return static_cast<int>(i);
    return -1;
}

}  // namespace

int dialog_menu(Console& console, int row, int col, std::span<const MENU> buttons,
                const std::vector<std::string>& lines) {
    const SavedCursor cursor = save_cursor(console.screen);
    const int count = static_cast<int>(buttons.size());
    const int nlines = static_cast<int>(lines.size());
    // S is the width of the button row with one blank column between frames. Yes, No and Cancel
    // give 2 + 7 + 6 + 10 = 25; the max keeps it from being -1 without buttons.
    int S = std::max(count - 1, 0);
    for (const MENU& button : buttons) S += length(button.string) + 4;
    int W = S;
    for (const std::string& line : lines) W = std::max(W, length(line));

    // For one line at row 13 the window spans rows 9 to 16, with the text on row 11 and the button
    // frames on rows 13 to 15.
    const int top = row - (nlines + 7) / 2;
    const int bottom = top + nlines + 6;
    const int left = col - (W + 4) / 2;
    const int right = left + W + 3;
    WINDOW* window = open_window(console, top, left, bottom, right, 1, console.menu_att, 1, console.menu_att);
    for (int i = 0; i < nlines; ++i) printcenter(console.screen, top + 2 + i, col, lines[static_cast<std::size_t>(i)]);

    std::vector<int> xs;
    // Each step is the frame's width plus the gap: with col 40 and S 25 the three buttons start at
    // columns 28, 36 and 43.
    for (int x = col - S / 2; const MENU& button : buttons) {
        xs.push_back(x);
        x += length(button.string) + 5;
    }
    for (int i = 0; i < count; ++i) draw_button(console, bottom, xs[i], buttons[i], i == 0);

    int selected = 0;
    int chosen = -1;
    while (chosen < 0) {
        int key = waitkey(console);
        // Leaving here keeps the code below from indexing an empty button list; chosen stays -1
        // and the result is 0.
        if (count == 0) break;
        if ((key == keys::left || key == keys::right) && count > 1) {
            draw_button(console, bottom, xs[selected], buttons[selected], false);
            // Adding count - 1 steps left without a negative remainder: from 0 of 3 it gives 2.
            selected = key == keys::right ? (selected + 1) % count : (selected + count - 1) % count;
            draw_button(console, bottom, xs[selected], buttons[selected], true);
            continue;
        }
        if (key == keys::enter) key = hot_char(buttons[selected].string, buttons[selected].hotkey);
        if (is_text_key(key)) chosen = button_of(buttons, key);
    }
    close_window(console, window);

    int result = 0;
    if (chosen >= 0) {
        const MENU& button = buttons[static_cast<std::size_t>(chosen)];
        if (button.function)
            button.function();
        else
            result = upper(hot_char(button.string, button.hotkey));
    }
    restore_cursor(console.screen, cursor);
    return result;
}

std::vector<MENU> ok_button() { return {MENU{"OK", 0, {}, {}}}; }

// With no routine set, the answer is the hot character at index 0, so value_dialog can compare it
// with 'Y' and 'C'.
std::vector<MENU> yes_no_cancel_buttons() {
    return {MENU{"Yes", 0, {}, {}}, MENU{"No", 0, {}, {}}, MENU{"Cancel", 0, {}, {}}};
}

int display_error(Console& console, std::string_view message) {
    return dialog_menu(console, 13, 40, ok_button(), {std::string(message)});
}

int yes_no_cancel(Console& console, std::string_view question) {
    return dialog_menu(console, 13, 40, yes_no_cancel_buttons(), {std::string(question)});
}

}  // namespace ortolan::window
