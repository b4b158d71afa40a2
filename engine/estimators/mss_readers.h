#pragma once

#include <cstdint>

namespace ortolan {

struct Engine;

// The readers of minimal sufficient statistics, one per estimator code: each
// reads its cards, fills the engine's statistics record and runs its
// estimator with the label found on the cards. A card with the wrong count
// of numbers gives message 4 and the reader goes on with what it has
// (missing numbers are 0); a number of occasions outside 1..18 (1..31 for
// the jackknife, whose coefficients treat 31 as "a great many occasions")
// gives message 4 or 5 and nothing is run.
void READNL(Engine& engine);
void READJ(Engine& engine);
void READZP(Engine& engine);
void READRM(Engine& engine);
void READDR(Engine& engine);
void READTB(Engine& engine);
void READCT(Engine& engine);
void READCH(Engine& engine);
void READPO(Engine& engine);

}  // namespace ortolan
