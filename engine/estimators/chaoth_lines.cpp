/*
 * Lays out the M(th) listing, whose length depends on how far the fit got. The stop code in the
 * details picks one of three endings: the note straight after the frequencies, the note after the
 * rows already computed, or the full block with p-hat(j) and the interval. The note's text comes
 * from chaoThStopNote, which the fit also uses for the Estimate's notes, so the two agree.
 */
#include "engine/estimators/chaoth_lines.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/chaoth_fit.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/estimate_lines.h"

namespace ortolan {

using namespace closed_form;

namespace {

using Stop = ChaoThDetails::Stop;

}  // namespace

void writeChaoTh(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e) {
    const auto& d = std::get<ChaoThDetails>(e.details);
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const int32_t M = truncateToInt(s.RMT1);
    out.page();
    out.line(" Population estimate under time variation and");
    out.line(" individual heterogeneity in capture probabilies.");
    out.line(" See model M(th) of Chao et al. (In Press).");
    out.line(titleLine(title));
    writeChaoDataLines(out, t, M, s.NDOT);
    out.line("");
    writeFrequencyTable(out, std::span<const int32_t>(s.FK.data.data(), static_cast<size_t>(t)));
    // Shared by both early endings, so that the blank line and the note look the same in each.
    const auto writeStop = [&] {
        out.line("");
        out.line(" " + chaoThStopNote(d.stop));
    };
    // These stops happen before the fit computes a coverage row, so a table here would have a
    // heading and no rows. A zero coverage is let through because rows may already exist.
    if (d.stop != Stop::none && d.stop != Stop::zeroCoverage) return writeStop();

    out.line("");
    out.line("");
    out.line("    Estimator" + std::string(6, ' ') + "Gamma" + std::string(5, ' ') + "n-hat" + std::string(10, ' ') +
             "se(n-hat)");
    out.line("    " + std::string(50, '-'));
    // Goes by the rows present, not a fixed three: when the third coverage is zero, only
    // estimators 1 and 2 are listed.
    for (size_t k = 0; k < d.rows.size(); ++k) {
        const ChaoThDetails::Row& r = d.rows[k];
        out.line(std::string(8, ' ') + std::to_string(k + 1) + std::string(9, ' ') + fmtF(r.gamma2, 6, 4) + " " +
                 fmtF(r.nhat, 10, 2) + std::string(6, ' ') + fmtF(r.se, 10, 2));
    }
    // The fit fills p-hat(j), N-hat and SE only after all rows succeed, so going on would print an
    // empty probability row and an estimate of 0.
    if (d.stop == Stop::zeroCoverage) return writeStop();

    out.line("");
    writeProbabilityRows(out, " p-hat(j) = ", d.phat, 13, std::string(15, ' '), 16);
    writeChaoEstimateLines(out, " Bias-corrected population estimate is ", e.nhat.value_or(0.0f), e.se.value_or(0.0f),
                           shownBounds(e.lognormal, M));
}

}  // namespace ortolan
