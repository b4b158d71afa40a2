#pragma once

#include "frontend/window/console.h"
#include "frontend/window/window.h"

namespace ortolan::window {

// The start-up of the screen and its way back. Constructing it remembers the
// cursor's position and shape, hides the cursor and opens a window over the
// whole screen that clears it to blanks in attribute 07h without a frame.
// restore (or the destructor, on every way out, an exception included)
// closes every window still open, the last first, so that the screen comes
// back as the program found it, and puts the cursor back as it was.
class InitialVideo {
public:
    explicit InitialVideo(Console& console);
    ~InitialVideo();
    InitialVideo(const InitialVideo&) = delete;
    InitialVideo& operator=(const InitialVideo&) = delete;

    void restore();

private:
    Console& console_;
    Cursor cursor_;
    bool restored_ = false;
};

// The start-up of the screen, kept for as long as the program runs:
//     const InitialVideo initial = save_initial_video(console);
[[nodiscard]] InitialVideo save_initial_video(Console& console);

}  // namespace ortolan::window
