/*
 * Sounds the warning tone through the console's terminal.
 */
#include "frontend/window/beep.h"

namespace ortolan::window {

void beep_lo(Console& console) { console.terminal.tone(100, 50); }

}  // namespace ortolan::window
