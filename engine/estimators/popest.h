#pragma once

namespace ortolan {

struct Engine;

// Task "population estimate": runs the estimators named on the card (by
// code, "all " or "appr") on the statistics of the capture data for the
// occasions of the card's "occasions=" list (all occasions by default), in
// the order of their codes.
void POPEST(Engine& engine);

}  // namespace ortolan
