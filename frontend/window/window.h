#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/window/console.h"
#include "frontend/window/screen.h"

namespace ortolan::window {

// A rectangle popped up over the screen, borders included, with the cells
// that lay under it.
struct WINDOW {
    std::int16_t row1;
    std::int16_t col1;
    std::int16_t row2;
    std::int16_t col2;
    std::vector<Cell> videoarray;
};

// The open windows, in the order they were opened, each lying over those
// opened before it. They may be closed in any order (see close_window).
class WindowStack {
public:
    WINDOW* add(WINDOW window);
    // Takes a window out of the stack; false if it is not open here.
    bool remove(const WINDOW* window);
    bool contains(const WINDOW* window) const;
    std::size_t size() const { return open_.size(); }
    // The window opened last, or null.
    WINDOW* top() const { return open_.empty() ? nullptr : open_.back().get(); }
    // The windows opened after the given one, in order (all of them for a
    // window that is not open here).
    std::vector<WINDOW*> above(const WINDOW* window) const;

private:
    std::vector<std::unique_ptr<WINDOW>> open_;
};

// Clears the rectangle to blanks in attr; unless border is 2, draws a frame
// in battr (border 1 single, 0 double).
void draw_window(Screen& screen, int r1, int c1, int r2, int c2, int attr, int border, int battr);

// Saves the rectangle in a new window and, if draw is non-zero, draws it with
// draw_window. Ends the program ("Not enough memory to open window") when the
// window cannot be allocated.
WINDOW* open_window(Console& console, int r1, int c1, int r2, int c2, int draw, int attr = NORMAL_ATTR, int border = 1,
                    int battr = NORMAL_ATTR);

// Puts back what lay under the window and frees it. Returns the null window,
// for the caller to assign back to its variable; a null window, or one that
// is no longer open, is ignored. Windows opened after it stay on top as
// they are: the screen then shows what it would had the closed window
// never been opened, whatever the order in which windows are closed.
WINDOW* close_window(Console& console, WINDOW* window);

// Runs draw on the layer of the window base, beneath the windows opened
// after it: those are taken off the screen meanwhile (the last opened
// first, each keeping what it shows) and put back afterwards over what
// draw left, so that what draw writes under them shows once they close.
// With a null base (or one not open) draw writes on top of everything.
void draw_beneath(Console& console, const WINDOW* base, const std::function<void()>& draw);

// Closes every open window, the last opened first.
void close_all_windows(Console& console);

}  // namespace ortolan::window
