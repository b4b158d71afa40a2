#pragma once

#include <memory>

#include "frontend/window/screen.h"
#include "frontend/window/terminal.h"

namespace ortolan::window {

// The terminal backend (ncursesw): shows the screen buffer on the terminal
// and reads keys from it. Code page 437 is drawn as the matching Unicode
// characters; attributes become colours, or in monochrome (asked for, or on
// a terminal without colours) reverse, bold, underline and blink. Only the
// cells that changed since the last flush are sent. The buffer is drawn at
// the terminal's top left; a terminal smaller than 80 x 25 shows instead
// that it needs 80 x 25, and keys wait until it is enlarged (Ctrl+C then
// ends the program).
//
// Keys are decoded into the keyboard's codes: function and cursor keys into
// 256 plus their scan codes, the same whatever TERM names (the common escape
// sequences for them also when the terminal description does not list
// them, and by their sequence when it lists them under another name, such
// as xterm's F13 for Shift+F1 or the VT220's Find for Home:
// escape_sequences.h; Shift, Ctrl and Alt held with them are ignored), Esc
// followed at once by a letter (what terminals send for Alt+letter) into
// the Alt+letter code, Backspace and
// Delete-as-backspace into 8, Return into 13, and typed characters beyond
// ASCII into their code-page-437 bytes where there is one.
//
// Constructing it takes over the terminal (it sets the locale from the
// environment, which wide characters need); destroying it gives the
// terminal back as it was. Ends the program (FatalError) when there is no
// usable terminal.
class TerminalBackend final : public Terminal {
public:
    TerminalBackend(const Screen& screen, bool monochrome);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    int waitkey() override;
    int poll_key() override;
    void flush() override;
    // The terminal's bell: a terminal cannot sound a given tone.
    void tone(int frequency_hz, int duration_ms) override;
    // Before a child program runs: the terminal goes back to its normal
    // mode (what the child expects) ...
    void suspend() override;
    // ... and afterwards is taken again and redrawn completely.
    void resume() override;

    bool monochrome() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace ortolan::window
