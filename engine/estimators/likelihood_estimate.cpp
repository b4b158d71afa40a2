/*
 * Gives the likelihood estimators one way to name why a fit stopped, to word that reason, and to
 * settle on a whole number. A search result passes through searchStop first, and the stop it
 * yields can then go to stopNote.
 */
#include "engine/estimators/likelihood_estimate.h"

#include <cmath>

namespace ortolan {

LikelihoodFit::Stop searchStop(SupportSearch search) {
    switch (search) {
        case SupportSearch::found: return LikelihoodFit::Stop::none;
        case SupportSearch::wideningLimit: return LikelihoodFit::Stop::wideningLimit;
        case SupportSearch::notConverged: break;
    }
    // Reached by notConverged, and also by any value outside the enumerators, so no path leaves
    // without a result.
    return LikelihoodFit::Stop::notConverged;
}

std::string stopNote(LikelihoodFit::Stop stop, int32_t FC) {
    switch (stop) {
        case LikelihoodFit::Stop::none: return "";
        case LikelihoodFit::Stop::noRecaptures: return "No recaptures.";
        case LikelihoodFit::Stop::failureCriterion: return "Failure criterion = " + std::to_string(FC) + ".";
        case LikelihoodFit::Stop::wideningLimit:
            return "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings.";
        case LikelihoodFit::Stop::notConverged: break;
    }
    return "Minimiser did not converge.";
}

float wholeNumberMinimum(const SupportFunction& F, float NHATC) {
    const float n = std::trunc(NHATC);
    // For NHATC = 57.6 this compares the support at 57 and 58. The strict comparison keeps the
    // lower number on a tie.
    return F(n + 1.0f) < F(n) ? n + 1.0f : n;
}

}  // namespace ortolan
