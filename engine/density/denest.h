#pragma once

#include <optional>

#include "engine/density/density_fit.h"

namespace ortolan {

struct Engine;

// Task "density estimate": density and boundary-strip width from up to four
// sub-grids of the trapping grid. The cards after the task card define one
// grid each ("x=", "y=" and optionally "occasions="), up to a card with
// "end of grid definition" or the next task or title card (left for the
// main loop) or the end of the deck. For every estimator named on the task
// card, in the order of the codes, each grid's population is estimated from
// the captures inside it and turned into a naive density (N-hat times
// "conversion=" over the grid's area in squared "interval=" units), and the
// densities are fitted jointly (DENSIT), starting from the values the grids
// suggest or from "density=" and "strip=". The grid cards are echoed once and
// read again, from a copy, for each further estimator.
//
// A grid whose estimate has no variance (or that has no estimate) is left
// out with a note; a card that does not define a grid gets message 4; a
// fifth grid message 5, fewer than two usable grids message 9, and either
// ends the task. Without capture histories: message 7. Without an estimator
// code the grid cards are read and echoed but not used.
// Returns the passes with their grids and fits; nothing without capture
// histories or an estimator code.
std::optional<DensityEstimation> DENEST(Engine& engine);

}  // namespace ortolan
