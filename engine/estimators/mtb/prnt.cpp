/*
 * Lays out the final M(tb) report from finished values; nothing is estimated here. The number of
 * occasions t is taken from the length of d.u, and every other size follows from it without a
 * check: m needs t values, M needs t + 1, and the parameters and both sides of the correlation
 * matrix need t + 2. Two helpers wrap long rows, and the column positions of the estimates table
 * are shared between the headings and the rule.
 */
#include "engine/estimators/mtb/prnt.h"

#include <algorithm>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/mtb/mtb_lines.h"

namespace ortolan {

using namespace mtb_lines;

namespace {

constexpr int32_t DATA_PER_LINE = 14;
constexpr int32_t CORRELATIONS_PER_LINE = 9;

// A labelled data line: the 5-character label and the values in I5, 14 to a
// line, continuation lines starting with 5 blanks.
void writeDataLine(ResultWriter& out, const std::string& label, int32_t count, auto value) {
    // With a count of 0 the loop never runs, and not even the label is written.
    std::string record = " " + label;
    for (int32_t i = 1; i <= count; ++i) {
        record += fmtI(value(i), 5);
        if (i % DATA_PER_LINE == 0 || i == count) {
            out.line(record);
            record = " " + std::string(5, ' ');
        }
    }
}

// The start columns 9, 21, 39 and 54 are also those of the headings in PRNT; move them together.
std::string tableRule() {
    std::string s;
    at(s, 9, dashes(9));
    at(s, 21, dashes(8));
    at(s, 39, dashes(12));
    at(s, 54, dashes(26));
    return " " + s;
}

// Values of one correlation row or of the column numbers, 9 to a line after
// the 2-column lead, continuation lines starting with two blanks.
void writeNinePerLine(ResultWriter& out, const std::string& lead, int32_t count, auto field) {
    std::string record = " " + lead;
    for (int32_t j = 1; j <= count; ++j) {
        record += field(j);
        // 11 values give a line of 9 and a line of 2; the test on count writes the short one.
        if (j % CORRELATIONS_PER_LINE == 0 || j == count) {
            out.line(record);
            record = " " + std::string(2, ' ');
        }
    }
}

}  // namespace

void PRNT(ResultWriter& out, const MtbDetails& d) {
    const auto t = static_cast<int32_t>(d.u.size());
    // The p(1..t), then theta, then N-hat.
    const int32_t n = t + 2;

    out.line("");
    out.line("");
    out.line(" Number of capture occasions = " + fmtI(t, 2));
    out.line("");
    writeDataLine(out, "   i=", t, [](int32_t i) { return i; });
    writeDataLine(out, "u(i)=", t, [&](int32_t i) { return truncateToInt(d.u[i - 1]); });
    writeDataLine(out, "m(i)=", t, [&](int32_t i) { return truncateToInt(d.m[i - 1]); });
    // M has one value more than the other rows, the total after the last occasion, so at t = 14
    // this row alone wraps.
    writeDataLine(out, "M(i)=", t + 1, [&](int32_t i) { return truncateToInt(d.M[i - 1]); });
    out.line("");
    out.line(" Results of estimation are:");

    out.line("");
    std::string heading1, heading2;
    at(heading1, 9, "Parameter");
    at(heading1, 21, "Standard");
    at(heading1, 39, "Coefficient");
    at(heading1, 54, "95 Percent Confidence");
    at(heading2, 9, "Estimate");
    at(heading2, 23, "Error");
    at(heading2, 39, "Of Variation");
    at(heading2, 59, "Interval");
    out.line(" " + heading1);
    out.line(" " + heading2);
    out.line(tableRule());

    for (int32_t k = 1; k <= n; ++k) {
        const MtbParameter& p = d.parameters[k - 1];
        // The standard error and coefficient of variation look the same in all three kinds of row,
        // so they are formatted once; only the estimate and its bounds differ.
        const std::string errors =
            "    " + fmtF(p.se, 7, 3) + std::string(11, ' ') + fmtF(p.cv, 8, 3) + std::string(7, ' ');
        if (k <= t) {
            out.line(" p(" + fmtI(k, 2, 2) + ")  " + fmtF(p.estimate, 9, 4) + errors + fmtF(p.lower, 9, 4) + " " +
                     fmtF(p.upper, 9, 4));
        } else if (k == t + 1) {
            out.line(" Theta  " + fmtF(p.estimate, 9, 4) + errors + fmtF(p.lower, 9, 4) + " " + fmtF(p.upper, 9, 4));
        } else {
            // N-hat and its bounds are cut to whole numbers, in the same 9 columns that the other
            // rows use for four decimals.
            out.line(" N-hat  " + fmtI(truncateToInt(p.estimate), 9) + errors + fmtI(truncateToInt(p.lower), 9) + " " +
                     fmtI(truncateToInt(p.upper), 9));
        }
    }
    out.line(tableRule());

    // From t = 15 the matrix has at least 17 rows, each taking two lines or more.
    if (t + 1 > 15) out.page();
    out.line("");
    out.line(" Sampling correlations of parameter estimates:");
    out.line("");
    writeNinePerLine(out, "  ", n, [](int32_t j) { return fmtI(j, 8); });
    // 6 parameters give 8 x 6 + 2 = 50 dashes; from 10 on the length stays at 80.
    const std::string boxLine = " " + dashes(std::min(8 * n + 2, 80));
    out.line(boxLine);
    // The full square is printed, both halves and the diagonal, with the row number as the lead.
    for (int32_t i = 1; i <= n; ++i) {
        writeNinePerLine(out, fmtI(i, 2), n, [&](int32_t j) { return fmtF(d.correlations[i - 1][j - 1], 8, 4); });
    }
    out.line(boxLine);
    out.line("");
    out.line(" Order of parameters is p(1),...,p(" + fmtI(t, 2) + "),Theta, and N-hat.");
}

}  // namespace ortolan
