#pragma once

#include <string_view>

namespace ortolan::window {

// The key code of an escape sequence that terminals commonly send, given
// the characters after its Esc: CSI sequences ("[" parameters, final
// character) and SS3 sequences ("O" and a character) for the cursor keys,
// Home, End, Insert, Delete, PgUp, PgDn, Shift+Tab and F1 to F12, in the
// forms of xterm, the VT220, rxvt, screen and tmux and the Linux console,
// whatever the terminal description says; modifiers (";5" and the like)
// are ignored. 0 for a sequence the keyboard has no code for.
int escape_sequence_key(std::string_view after_esc);

// Whether the characters after an Esc can still grow into a sequence that
// escape_sequence_key knows (they form its start, and its final character
// has not come yet).
bool escape_sequence_incomplete(std::string_view after_esc);

}  // namespace ortolan::window
