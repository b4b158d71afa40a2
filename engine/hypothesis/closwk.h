#pragma once

#include "engine/data/occasion_list.h"
#include "engine/hypothesis/closure_test.h"
#include "engine/hypothesis/hypothesis_context.h"

namespace ortolan {

// CLOSWK: the closure test of the Monograph (its test of population
// closure), on the statistics of the listed occasions (ctx.stats must have
// been worked out for `list`). Under closure the f captures of an animal caught f times
// fall at random on f of the t occasions, so the span from its first to its
// last capture has mean (t + 1)(f - 1)/(f + 1) and variance
// 2 (t - f)(f - 1)(t + 1) / ((f + 1)^2 (f + 2)) (the range of a sample
// drawn without replacement from 1..t); births, deaths and migration shorten
// the spans. The mean spans of the classes f = 2..t-1 are compared with
// their expectations and combined into one standard normal z; its
// probability of a smaller value goes to TSTPRB(0). A class with no animals
// left out, z = 6.0 when no class is occupied. While PRINT the overall
// result is printed, and a table by frequency for the classes of at least
// 10 animals. An animal counts as caught when both coordinates of its
// record exceed 0.1. No animals: a line that says so (written even while
// PRINT is false), TSTPRB(0) unchanged.
//
// Returns what it found (the rows by frequency only while PRINT, as they
// are worked out only to be printed).
//
// Precision: spans are 32-bit integer sums, the statistic 32-bit reals.
ClosureTest CLOSWK(HypothesisContext& ctx, const OccasionList& list);

}  // namespace ortolan
