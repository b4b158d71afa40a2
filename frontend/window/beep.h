#pragma once

#include "frontend/window/console.h"

namespace ortolan::window {

// The low warning tone: 100 Hz for 50 ms.
void beep_lo(Console& console);

}  // namespace ortolan::window
