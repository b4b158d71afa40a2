/*
 * Prints the removal fit. M(j) and u(j) are rebuilt from Stats, with newAnimals giving u(j) as in
 * the fit, so the rows show the counts that were fitted. They appear for a stopped fit too, which
 * then gets one line with the reason and no estimates or histogram.
 */
#include "engine/estimators/removl_lines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/darroh_removal_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"
#include "engine/estimators/removl_search.h"

namespace ortolan {

namespace {

void writeHeading(ResultWriter& out, const Title& title, const std::vector<int32_t>& M, const std::vector<int32_t>& u) {
    out.line("");
    out.line(" Population estimation with constant probability removal estimator.  ");
    out.line(" See model M(b) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    // The number of occasions is taken from the length of u; M is one longer, as it includes the
    // total after the last occasion.
    writeOccasionRow(out, static_cast<int32_t>(u.size()));
    writeCountRow(out, " Total caught    M(j)= ", M);
    writeCountRow(out, " Newly caught    u(j)= ", u);
}

// The line of a fit that stopped, after four empty lines.
std::string stopLine(const ZippinDetails& d) {
    switch (d.fit.stop) {
        // A criterion of -12 ends up as "Failure criterion =      -12  analysis stopped.", since
        // the caller adds the ending.
        case LikelihoodFit::Stop::failureCriterion: return "Failure criterion = " + fmtI(d.failureCriterion, 8);
        case LikelihoodFit::Stop::wideningLimit:
            return "No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings,";
        // Every other stop gets the convergence text below, so the function is to be called only
        // for a fit that did stop.
        default: break;
    }
    return "Minimiser did not converge,";
}

}  // namespace

void writeZippin(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug) {
    // Needs the ZippinDetails that fitZippin stores on each exit; std::get throws for another
    // type.
    const auto& d = std::get<ZippinDetails>(e.details);
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    std::vector<int32_t> bigM, u;
    for (int32_t j = 1; j <= t + 1; ++j) bigM.push_back(s.BIGM(j));
    for (int32_t j = 1; j <= t; ++j) u.push_back(newAnimals(s, j));
    out.page();
    writeHeading(out, title, bigM, u);
    if (d.fit.stop != LikelihoodFit::Stop::none) {
        for (int k = 0; k < 4; ++k) out.line("");
        out.line(" " + stopLine(d) + "  analysis stopped.");
        // Returning here matters because p-hat and the estimate were never set for a stopped fit.
        return;
    }

    out.line("");
    out.line(" Estimated probability of capture, p-hat =   " + fmtF(d.phat, 8, 6));
    out.line("");
    // Empty when the fit found no recaptures; the optional must be tested before it is read.
    if (d.chat) {
        out.line(" Estimated probability of recapture, c-hat = " + fmtF(*d.chat, 8, 6));
    } else {
        out.line(" No recaptures, so probability of recapture cannot be estimated.");
    }
    if (debug) writeProfileDebugLines(out, d.fit.support);
    const int32_t M = truncateToInt(s.RMT1);
    // Both intervals are prepared for display with the same truncated M.
    writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), shownBounds(e.lognormal, M),
                       shownBounds(e.profile, M));
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Histogram of u(j)");
    out.line("");
    out.line("");
    HISTGM(out, u);
}

}  // namespace ortolan
