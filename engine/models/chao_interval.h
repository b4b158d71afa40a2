#pragma once

#include "engine/models/model_fit.h"

namespace ortolan {

// The log-normal 95 percent interval of Chao (1987) for an estimate N-hat of
// a population with M(t+1) animals caught: with f0 = N-hat - M(t+1) and
// C = exp(1.96 sqrt(ln(1 + var / f0^2))), from M(t+1) + f0 / C to
// M(t+1) + f0 C. Double precision; both ends M(t+1) when f0 is 0, none when
// f0 or var is negative or not finite.
ValueInterval chaoInterval(double nhat, double animals, double variance);

}  // namespace ortolan
