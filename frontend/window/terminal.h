#pragma once

#include "frontend/window/keyboard.h"

namespace ortolan::window {

// The one interface between the window library and whatever shows its
// screen buffer: the terminal backend, or the test backend. Before a key is
// awaited the backend brings what it shows up to date with the buffer, so
// the library never has to ask for it.
class Terminal : public Keyboard {
public:
    // A key already typed, or 0 when there is none: it does not wait (the
    // backend shows the screen first). For keys typed while a child runs.
    virtual int poll_key() = 0;
    // Shows the buffer now (only the cells that changed since last time).
    virtual void flush() = 0;
    // A tone of the given frequency and length (the PC's speaker).
    virtual void tone(int frequency_hz, int duration_ms) = 0;
    // Hands the terminal to a child program (flushing first) ...
    virtual void suspend() = 0;
    // ... and takes it back afterwards, redrawing the whole screen.
    virtual void resume() = 0;
};

}  // namespace ortolan::window
