#pragma once

#include <cstdint>
#include <optional>

#include "engine/estimators/estimate.h"

namespace ortolan {

struct Engine;

// The readers of minimal sufficient statistics, one per estimator code: each
// reads its cards, fills the engine's statistics record and runs its
// estimator with the label found on the cards. A card with the wrong count
// of numbers gives message 4 and the reader goes on with what it has
// (missing numbers are 0); a number of occasions outside 1..18 (1..31 for
// the jackknife, whose coefficients treat 31 as "a great many occasions")
// gives message 4 or 5 and nothing is run. Each returns its estimator's
// Estimate, nothing when nothing was run.
std::optional<Estimate> READNL(Engine& engine);
std::optional<Estimate> READJ(Engine& engine);
std::optional<Estimate> READZP(Engine& engine);
std::optional<Estimate> READRM(Engine& engine);
std::optional<Estimate> READDR(Engine& engine);
std::optional<Estimate> READTB(Engine& engine);
// M(th) has no sufficient statistics of its own that a reader could take:
// the listing says so and nothing is run.
std::optional<Estimate> READTH(Engine& engine);
std::optional<Estimate> READCT(Engine& engine);
std::optional<Estimate> READCH(Engine& engine);
std::optional<Estimate> READPO(Engine& engine);

}  // namespace ortolan
