#pragma once

namespace ortolan::window {

// Where keys come from. waitkey blocks until a key is pressed and returns its
// code (see keys.h): Enter 13, Esc 27, Backspace 8, F1 315, Alt+I 279, ...
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual int waitkey() = 0;
};

}  // namespace ortolan::window
