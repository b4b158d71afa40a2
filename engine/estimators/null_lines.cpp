/*
 * Prints a finished fit; nothing is estimated here. The heading and counts come from Stats and
 * appear for a stopped fit too, after which the error line ends the block.
 */
#include "engine/estimators/null_lines.h"

#include <algorithm>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/likelihood_estimate.h"

namespace ortolan {

namespace {

void writeHeading(ResultWriter& out, const Title& title, const Stats& s) {
    // The clamp bounds the index into BIGM, while the occasion count printed below is the raw ITT.
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    out.line("");
    out.line(" Population estimation with constant probability of capture.");
    out.line(" See model M(o) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    out.line(" Number of trapping occasions was        " + fmtI(s.ITT, 5));
    // The total after t occasions sits at t + 1: five occasions read BIGM(6).
    out.line(" Number of animals captured, M(t+1), was " + fmtI(s.BIGM(t + 1), 5));
    out.line(" Total number of captures, n., was       " + fmtI(truncateToInt(s.NDOT), 5));
}

}  // namespace

void writeNull(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug) {
    // The details must hold NullDetails, as fitNull leaves them on each of its exits; std::get
    // throws for another type.
    const auto& d = std::get<NullDetails>(e.details);
    out.page();
    writeHeading(out, title, s);
    if (d.fit.stop != LikelihoodFit::Stop::none) {
        out.line("");
        out.line("  ***  ERROR  ***  " + stopNote(d.fit.stop) + "  Analysis stopped.");
        return;
    }
    out.line("");
    out.line(" Estimated probability of capture, p-hat = " + fmtF(d.phat, 6, 4));
    out.line("");
    out.line("");
    if (debug) writeProfileDebugLines(out, d.fit.support);
    const int32_t M = truncateToInt(s.RMT1);
    // An absent estimate or SE is passed on as 0.
    writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), shownBounds(e.lognormal, M),
                       shownBounds(e.profile, M));
}

}  // namespace ortolan
