#pragma once

#include <string>

#include "engine/estimators/estimate_details.h"
#include "engine/numerics/localm.h"

namespace ortolan {

// Steps that the likelihood estimators M(o), M(t) and M(b) share.

// The stop for a minimum that was not found.
LikelihoodFit::Stop searchStop(SupportSearch search);

// Why a fit stopped, in the words of the estimators' error lines ("No
// recaptures."); Zippin's failure criterion is given as FC.
std::string stopNote(LikelihoodFit::Stop stop, int32_t FC = 0);

// The whole-number estimate: of the two whole numbers around the minimiser
// NHATC, the one with the smaller support (only these two are compared).
float wholeNumberMinimum(const SupportFunction& F, float NHATC);

}  // namespace ortolan
