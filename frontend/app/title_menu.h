#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Title: asks for the title printed on the engine's pages and writes the
// title card.
void title_func(FrontEnd& app);

// Help of the Title entry. The Title menu is the one on show at the start
// and after every Esc, so its F1 offers the whole overview: the choice of
// the six overall topics, of which the first is the Title topic itself.
void title_func_help(FrontEnd& app);

}  // namespace ortolan::app
