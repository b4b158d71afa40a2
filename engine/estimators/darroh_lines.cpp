/*
 * Lays out the M(t) listing from a finished Estimate and the counts in Stats, without refitting
 * anything. The counts n(j) are collected once and serve both the heading and the closing bar
 * chart. A stopped fit still gets its page and heading, then an error line in place of the
 * results.
 */
#include "engine/estimators/darroh_lines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/darroh_removal_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"
#include "engine/estimators/likelihood_estimate.h"

namespace ortolan {

namespace {

constexpr int32_t kPhatPerLine = 10;
// The length of " p-hat(j)= ", so continuation lines start under the first value.
constexpr int32_t kPhatIndent = 11;
// At 10 to a line this shows at most 30 values of p-hat(j); later ones are left out.
constexpr int32_t kPhatMaxLines = 3;

void writeHeading(ResultWriter& out, const Title& title, const std::vector<int32_t>& n, int32_t M) {
    out.line("");
    out.line(" Population estimation with time specific changes in probability of capture.");
    out.line(" See model M(t) of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
    writeOccasionRow(out, static_cast<int32_t>(n.size()));
    writeCountRow(out, " Animals caught  n(j)= ", n);
    out.line("");
    out.line(" Total animals captured " + fmtI(M, 6));
}

}  // namespace

void writeDarroch(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e, bool debug) {
    // Throws std::bad_variant_access for an Estimate with other details; fitDarroch sets
    // DarrochDetails on its stopped paths too.
    const auto& d = std::get<DarrochDetails>(e.details);
    // The same clamp as in fitDarroch, so a fitted result has one p-hat(j) for each n(j) listed.
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    std::vector<int32_t> n;
    for (int32_t j = 1; j <= t; ++j) n.push_back(s.NJ(j));
    out.page();
    // M(t+1), the animals caught at least once by the end, is stored one index past the last
    // occasion.
    writeHeading(out, title, n, s.BIGM(t + 1));
    if (d.fit.stop != LikelihoodFit::Stop::none) {
        out.line("");
        out.line("  *** ERROR *** " + stopNote(d.fit.stop) + "  Analysis stopped. ");
        // Leaves before the estimate lines, where the missing N-hat and SE would otherwise be
        // passed on as 0.
        return;
    }

    std::vector<std::string> phat;
    for (float p : d.phat) phat.push_back(fmtF(p, 5, 2));
    out.line("");
    out.line("");
    writeFieldRows(out, " p-hat(j)= ", phat, kPhatPerLine, kPhatIndent, kPhatMaxLines);
    if (debug) writeProfileDebugLines(out, d.fit.support);
    const int32_t M = truncateToInt(s.RMT1);
    const IntervalBounds profile = shownBounds(e.profile, M);
    writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), shownBounds(e.lognormal, M), std::nullopt);
    out.line("");
    out.line(" Profile likelihood interval   " + fmtI(profile.lower, 10) + " to " + fmtI(profile.upper, 10));
    out.line("");
    out.line("");
    out.line("");
    out.line(" Histogram of n(j)");
    out.line("");
    HISTGM(out, n);
}

}  // namespace ortolan
