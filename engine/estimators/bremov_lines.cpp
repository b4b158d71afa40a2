/*
 * Turns a finished removal Estimate into its printed listing without recomputing a statistic.
 * writeGeneralRemoval sends the heading, data rows, model table, estimate lines and chart in a
 * fixed order, with writeModel supplying the table one model at a time. A running line count, kept
 * by hand apart from the output calls, decides where a new page starts.
 */
#include "engine/estimators/bremov_lines.h"

#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/darroh_removal_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"

namespace ortolan {

namespace {

constexpr int32_t kPageLines = 55;  // rows of the model table on one page
constexpr int32_t kChartRoom = 30;  // the chart needs a new page from here
constexpr int32_t kRowValues = 7;   // p-bar(j) values on a row line
constexpr int32_t kRowIndent = 39;
constexpr int32_t kRowMaxLines = 3;

void writeHeading(ResultWriter& out, const Title& title) {
    out.line("");
    out.line(" Population estimation with variable probability removal estimator.");
    out.line(" See M(bh) or removal models of the Monograph for details.");
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line("");
}

void writeTableHeading(ResultWriter& out, int32_t t) {
    out.line("");
    out.line("");
    out.line("  k     N-hat   SE(N)  Chi-sq.  Prob.   Estimated p-bar(j),j=1,...," + fmtI(t, 2));
    out.line("");
}

// The lines of one model; returns how many the page count takes.
int32_t writeModel(ResultWriter& out, const RemovalModel& m) {
    switch (m.outcome) {
        case RemovalModel::Outcome::failureCriterion:
            out.line(" " + fmtI(m.k, 4) + "  Failure criterion = " + fmtI(m.failureCriterion, 4) +
                     "  no estimates for this step.");
            return 1;
        case RemovalModel::Outcome::noMinimum:
            out.line(" " + fmtI(m.k, 4) +
                     (m.search == SupportSearch::wideningLimit
                          ? "  No minimum within " + std::to_string(MAX_WIDENINGS) + " widenings,"
                          : "  Minimiser did not converge,") +
                     "  no estimates for this step.");
            return 1;
        case RemovalModel::Outcome::stopped:
            // The first number is the occasion where the search stopped, which need not be the
            // model number: when a variance term of model k vanishes the fit stores k - 1, so
            // model 4 is listed as 3.
            out.line(" " + fmtI(m.stopOccasion, 2) + fmtF(m.nhatc, 10, 2));
            out.line("");
            out.line(" No new animals captured on day" + fmtI(m.stopOccasion, 3) +
                     ".  Unable to complete anlysis.  Use estimates:");
            return 3;
        case RemovalModel::Outcome::fitted: break;
    }
    std::vector<std::string> fields;
    for (float pj : m.p) fields.push_back(fmtF(pj, 6, 3));
    const std::string lead = " " + fmtI(m.k, 2) + fmtF(m.nhatc, 10, 2) + " " + fmtG(m.se, 11, 3) +
                             fmtF(m.chiSquare, 5, 2) + fmtF(m.probability, 7, 4) + "  ";
    return writeFieldRows(out, lead, fields, kRowValues, kRowIndent, kRowMaxLines);
}

}  // namespace

void writeGeneralRemoval(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e) {
    // std::get throws if the details hold another type, so the Estimate has to come from
    // fitGeneralRemoval.
    const auto& d = std::get<GeneralRemovalDetails>(e.details);
    const auto t = static_cast<int32_t>(d.u.size());
    out.page();
    writeHeading(out, title);
    out.line("");
    writeOccasionRow(out, t);
    writeCountRow(out, " Total caught    M(j)= ", d.M);
    writeCountRow(out, " Newly caught    u(j)= ", d.u);
    writeTableHeading(out, t);
    // With more than 20 occasions the count starts three higher, and the page limit is reached
    // that much earlier.
    int32_t lines = t > 20 ? 18 : 15;

    for (const RemovalModel& m : d.models) {
        lines += writeModel(out, m);
        // Only a fitted row can start a new page. At a count of 54 a failure note raises it to 55
        // without a break, and the next fitted row is still written on the old page before the
        // break follows.
        if (m.outcome == RemovalModel::Outcome::fitted && lines >= kPageLines) {
            out.page();
            writeHeading(out, title);
            writeTableHeading(out, t);
            lines = 8;
        }
    }

    // Without a model kept: 0, and both intervals at M(t+1).
    const int32_t M = truncateToInt(s.RMT1);
    writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), shownBounds(e.lognormal, M),
                       shownBounds(e.profile, M));
    lines += 5;
    // For t up to 20 the count is 15 + 5 plus the model lines: nine of them give 29 and the chart
    // follows on the same page, a tenth gives 30 and moves it to a new one.
    if (lines >= kChartRoom) {
        out.page();
        writeHeading(out, title);
    }
    for (int k = 0; k < 3; ++k) out.line("");
    out.line(" Histogram of u(j)");
    out.line("");
    out.line("");
    HISTGM(out, d.u);
}

}  // namespace ortolan
