/*
 * Writes the listing block of POLLOT from an Estimate already made by fitPollockOtto, with the
 * capture totals read again from the same Stats. Both must describe the same data, since the rows
 * for j and M(j) come from Stats and the row for u(j) from the details.
 */
#include "engine/estimators/pollot_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"

namespace ortolan {

using namespace closed_form;

namespace {

constexpr size_t VALUES_PER_ROW = 14;

// `label` and the values in 4 columns each, 14 to a row; continuation rows
// begin with 23 blanks, the width of the label.
void writeRows(ResultWriter& out, const std::string& label, std::span<const int32_t> values) {
    std::string row = label;
    for (size_t k = 0; k < values.size(); ++k) {
        // The test comes before the value is added, so 14 values stay on one row and a 15th opens
        // the next. The last row is written after the loop, which means an empty list still prints
        // its label.
        if (k > 0 && k % VALUES_PER_ROW == 0) {
            out.line(row);
            row = std::string(23, ' ');
        }
        row += fmtI(values[k], 4);
    }
    out.line(row);
}

}  // namespace

void writePollockOtto(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e) {
    // Throws if the estimate carries the details of another estimator.
    const auto& d = std::get<PollockOttoDetails>(e.details);
    const int32_t t = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    out.page();
    out.line("");
    out.line(" Population estimation with variable probability removal estimator.");
    out.line(" See Pollock and Otto Biometrics 1983 for details.");
    out.line(titleLine(title));
    out.line("");
    out.line("");
    out.line("");
    // One element more than MAX_OCCASIONS, because M(j) runs to t + 1; the clamp on t keeps the
    // loop inside.
    std::array<int32_t, MAX_OCCASIONS + 1> occasion{}, total{};
    for (int j = 1; j <= t + 1; ++j) {
        occasion[j - 1] = j;
        total[j - 1] = s.BIGM(j);
    }
    writeRows(out, " Occasion" + std::string(11, ' ') + "j= ",
              std::span<const int32_t>(occasion.data(), static_cast<size_t>(t)));
    writeRows(out, " Total caught    M(j)= ", std::span<const int32_t>(total.data(), static_cast<size_t>(t) + 1));
    writeRows(out, " Newly caught    u(j)= ", d.u);
    // The fit puts the same two sentences in e.notes, which is not read here, so a change of
    // wording has to be made in both places.
    if (d.noneOnLast) {
        out.line("");
        out.line("     No newly caught individuals on last occasion.");
        out.line("     Variance ZERO, confidence interval width of ZERO.");
        out.line("");
    }
    // A missing N-hat or SE is shown as 0.
    writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), shownBounds(e.lognormal, 0), std::nullopt);
    out.line("");
    out.line("");
    out.line("");
    out.line(" Histogram of u(j)");
    out.line("");
    out.line("");
    HISTGM(out, d.u);
}

}  // namespace ortolan
