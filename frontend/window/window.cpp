/*
 * Keeps each open window as a rectangle with the cells it covered: opening saves them, closing
 * writes them back. Such saved cells hold only as long as the layers beneath stay the same, so
 * closing or drawing under other windows goes through Lifted, which takes the higher windows off
 * and afterwards puts them back with newly saved backgrounds. The order of the stack is the order
 * of the layers.
 */
#include "frontend/window/window.h"

#include <algorithm>
#include <new>

#include "frontend/window/box.h"
#include "frontend/window/fatal_error.h"
#include "frontend/window/video.h"

namespace ortolan::window {

WINDOW* WindowStack::add(WINDOW window) {
    // Each window has its own allocation, so the pointers handed out stay valid when the vector
    // grows or closes a gap.
    open_.push_back(std::make_unique<WINDOW>(std::move(window)));
    return open_.back().get();
}

bool WindowStack::remove(const WINDOW* window) {
    const auto found =
        std::find_if(open_.begin(), open_.end(), [window](const auto& open) { return open.get() == window; });
    if (found == open_.end()) return false;
    // Destroys the window as well; pointers to it dangle from here on.
    open_.erase(found);
    return true;
}

// Compares addresses only and never reads through the pointer, so it can be asked about a window
// already freed.
bool WindowStack::contains(const WINDOW* window) const {
    return std::any_of(open_.begin(), open_.end(), [window](const auto& open) { return open.get() == window; });
}

std::vector<WINDOW*> WindowStack::above(const WINDOW* window) const {
    auto at = std::find_if(open_.begin(), open_.end(), [window](const auto& open) { return open.get() == window; });
    at = at == open_.end() ? open_.begin() : std::next(at);
    std::vector<WINDOW*> windows;
    for (; at != open_.end(); ++at) windows.push_back(at->get());
    return windows;
}

namespace {

// The windows above a base, off the screen while it lives. Each keeps what
// it showed; once put back, each has saved anew what now lies under it.
class Lifted {
public:
    Lifted(Console& console, std::vector<WINDOW*> windows) : console_(console), windows_(std::move(windows)) {
        // From the top down: each videoarray was saved with the lower windows on the screen, so
        // another order would bring back pieces of windows already lifted.
        for (auto w = windows_.rbegin(); w != windows_.rend(); ++w) {
            // By now the windows above this one are gone, so its whole rectangle is seen, parts
            // they covered included.
            shown_.push_back(savescreen(console_.screen, (*w)->row1, (*w)->col1, (*w)->row2, (*w)->col2));
            restorescreen(console_.screen, (*w)->row1, (*w)->col1, (*w)->row2, (*w)->col2, (*w)->videoarray);
        }
    }
    ~Lifted() {
        // From the bottom up, saving before drawing, so that each window's new background includes
        // the lifted windows below it.
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            WINDOW* w = windows_[i];
            w->videoarray = savescreen(console_.screen, w->row1, w->col1, w->row2, w->col2);
            // shown_ runs the other way round: of three windows, the lowest (i = 0) takes
            // shown_[2].
            restorescreen(console_.screen, w->row1, w->col1, w->row2, w->col2, shown_[windows_.size() - 1 - i]);
        }
    }
    Lifted(const Lifted&) = delete;
    Lifted& operator=(const Lifted&) = delete;

private:
    Console& console_;
    std::vector<WINDOW*> windows_;
    std::vector<std::vector<Cell>> shown_;  // the last opened first
};

}  // namespace

void draw_window(Screen& screen, int r1, int c1, int r2, int c2, int attr, int border, int battr) {
    fillscreen(screen, r1, c1, r2, c2, ' ', attr);
    if (border != 2) drawbox(screen, r1, c1, r2, c2, border, battr);
}

WINDOW* open_window(Console& console, int r1, int c1, int r2, int c2, int draw, int attr, int border, int battr) {
    WINDOW* window = nullptr;
    try {
        // The cells are saved before anything is drawn, and inside the try, since this copy can
        // run out of memory as well as the stack entry.
        window = console.windows.add(WINDOW{static_cast<std::int16_t>(r1), static_cast<std::int16_t>(c1),
                                            static_cast<std::int16_t>(r2), static_cast<std::int16_t>(c2),
                                            savescreen(console.screen, r1, c1, r2, c2)});
    } catch (const std::bad_alloc&) {
        throw FatalError("Not enough memory to open window", 1);
    }
    if (draw != 0) draw_window(console.screen, r1, c1, r2, c2, attr, border, battr);
    return window;
}

// The window is looked up before it is touched, so that closing a window
// twice (or after close_all_windows) does no harm.
WINDOW* close_window(Console& console, WINDOW* window) {
    if (window == nullptr || !console.windows.contains(window)) return nullptr;
    // Lives until the return, so the higher windows come back after this one's cells are restored.
    // It holds only windows above the one being removed, and its pointers stay good.
    const Lifted lifted(console, console.windows.above(window));
    restorescreen(console.screen, window->row1, window->col1, window->row2, window->col2, window->videoarray);
    console.windows.remove(window);
    return nullptr;
}

void draw_beneath(Console& console, const WINDOW* base, const std::function<void()>& draw) {
    // The test for an open base matters, because above would give every window for one it does not
    // find. While draw runs it must not close a lifted window: the destructor still uses the
    // pointers. If draw throws, the windows are put back all the same.
    const Lifted lifted(console, base != nullptr && console.windows.contains(base) ? console.windows.above(base)
                                                                                   : std::vector<WINDOW*>{});
    draw();
}

// Each pass removes the top window, so the loop ends; with nothing above the top, no window has to
// be lifted.
void close_all_windows(Console& console) {
    while (WINDOW* window = console.windows.top()) close_window(console, window);
}

}  // namespace ortolan::window
