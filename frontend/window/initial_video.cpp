#include "frontend/window/initial_video.h"

#include "frontend/window/cursor.h"

namespace ortolan::window {

InitialVideo::InitialVideo(Console& console) : console_(console), cursor_(console.screen.cursor) {
    cursoroff(console.screen);
    open_window(console, 1, 1, SCREEN_ROWS, SCREEN_COLS, 1, NORMAL_ATTR, 2, NORMAL_ATTR);
}

InitialVideo::~InitialVideo() { restore(); }

InitialVideo save_initial_video(Console& console) { return InitialVideo(console); }

// The windows are closed even if the program lost track of some of them;
// the whole-screen window, opened first, is closed last.
void InitialVideo::restore() {
    if (restored_) return;
    restored_ = true;
    close_all_windows(console_);
    setcurpos(console_.screen, cursor_.row, cursor_.col);
    console_.screen.cursor.start = cursor_.start;
    console_.screen.cursor.end = cursor_.end;
}

}  // namespace ortolan::window
