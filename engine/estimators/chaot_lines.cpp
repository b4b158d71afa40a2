/*
 * Lays out the M(t) listing from a finished Estimate and does no fitting of its own. The data
 * lines and the frequency table come from the Stats, the probabilities and the estimate lines from
 * the Estimate, so both must belong to the same data.
 */
#include "engine/estimators/chaot_lines.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/estimate_lines.h"

namespace ortolan {

using namespace closed_form;

void writeChaoT(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e) {
    // std::get throws if the Estimate holds another model's details.
    const auto& d = std::get<ChaoDetails>(e.details);
    // The lower clamp matters for the span below: a negative count cast to size_t would become a
    // huge length.
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    const int32_t M = truncateToInt(s.RMT1);
    out.page();
    out.line(" Population estimate under time variation in capture probability.");
    out.line(" See model M(t) of Chao (1989).");
    out.line(titleLine(title));
    writeChaoDataLines(out, t, M, s.NDOT);
    out.line("");
    out.line("");
    writeFrequencyTable(out, std::span<const int32_t>(s.FK.data.data(), static_cast<size_t>(t)));
    out.line("");
    out.line(" Average probability of capture = " + fmtF(d.averageP, 6, 4));
    out.line("");
    // With t = 20, 14 values go on the first line and 6 on the next.
    writeProbabilityRows(out, " p-hat(j) = ", d.phat, 14, std::string(11, ' '), 16);
    writeChaoEstimateLines(out, " Bias-corrected population estimate is ", e.nhat.value_or(0.0f), e.se.value_or(0.0f),
                           shownBounds(e.lognormal, M));
}

}  // namespace ortolan
