/*
 * Prints the goodness-of-fit section from values worked out beforehand; no statistic is computed
 * here. The table of expected values and the unpooled cell table are always written, and the
 * pooling state then decides how far the report goes: it can end before the total lines, end after
 * the pooling advice, or go on to a pooled test. Both tests use the same two writers, so their
 * layouts match.
 */
#include "engine/estimators/mtb/test.h"

#include <algorithm>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/estimators/mtb/mtb_lines.h"

namespace ortolan {

using namespace mtb_lines;

namespace {

using Pooling = MtbGoodnessOfFit::Pooling;

void writeCellTable(ResultWriter& out, const MtbChiSquare& test) {
    out.line("");
    out.line("");
    std::string h1, h2;
    // Columns count from 1 after the carriage-control blank, which is added only when the headings
    // are written.
    at(h1, 1, "Cell");
    at(h1, 12, "Observed");
    at(h1, 25, "Expected");
    at(h1, 39, "Chi-square");
    at(h2, 4, "i");
    at(h2, 12, "Values");
    at(h2, 25, "Values");
    at(h2, 39, "Value");
    out.line(" " + h1);
    out.line(" " + h2);
    out.line(" " + dashes(50));
    for (const MtbChiSquare::Cell& c : test.cells) {
        // The number comes from the cell and not from its place in the list, so the numbers
        // printed need not run 1, 2, 3.
        out.line(" " + fmtI(c.occasion, 4) + std::string(5, ' ') + fmtF(c.observed, 8, 1) + std::string(5, ' ') +
                 fmtF(c.expected, 8, 1) + std::string(3, ' ') + fmtF(c.contribution, 11, 3));
    }
    out.line(" " + dashes(50));
}

// The total lines: the statistic, its degrees of freedom and its level.
void writeTotal(ResultWriter& out, const MtbChiSquare& test) {
    out.line(" " + std::string(9, ' ') + "Total Chi-square value = " + fmtF(test.chiSquare, 11, 4) +
             std::string(5, ' ') + "Degrees of freedom = " + fmtI(test.df, 3));
    out.line("");
    out.line(" " + std::string(9, ' ') + "Signifigance level of above Chi-square = " + fmtF(test.level, 6, 4));
}

}  // namespace

void TEST_(ResultWriter& out, const Title& title, const MtbGoodnessOfFit& g) {
    out.page();
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line(" Goodness-of-fit test for M(tb)");
    out.line("");
    out.line("  p(i)= Probability of first capture on occasion i");
    out.line("  c(i)= Probability of recapture on occasion i");
    out.line(" Eu(i)= Estimated expected value of u(i)");
    out.line(" Em(i)= Estimated expected value of m(i)");
    out.line(" EM(i)= Estimated expected value of M(i)");

    out.line("");
    out.line("");
    out.line("  i     p(i)     c(i)      Eu(i)      Em(i)      EM(i)");
    // The rule is as wide as a row: 2 + 9 + 9 + 3 x 11 = 53 columns.
    out.line(" " + dashes(53));
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const MtbGoodnessOfFit::Expected& r = g.rows[i];
        out.line(" " + fmtI(static_cast<int64_t>(i + 1), 2) + fmtF(r.p, 9, 5) + fmtF(r.c, 9, 5) + fmtF(r.Eu, 11, 2) +
                 fmtF(r.Em, 11, 2) + fmtF(r.EM, 11, 2));
    }

    writeCellTable(out, g.test);
    // Returns before writeTotal: without degrees of freedom there is no significance level to
    // print, so the cells stand alone.
    if (g.pooling == Pooling::noTest) {
        out.line("");
        out.line(" No degrees of freedom for the test, no test possible");
        return;
    }
    writeTotal(out, g.test);
    out.line("");
    out.line("");
    out.line(" The program has limited capability for pooling.  The user should");
    out.line(" judge the necessity for pooling and, if necessary, do pooling by hand.");
    // The unpooled total is already printed at this point; only the pooled table is left out.
    if (g.pooling == Pooling::noDegreesLeft) {
        out.line("");
        out.line(" There is a need for some pooling to acheive a reliable Chi-square test.");
        out.line(" However, the pooling algorithm built into this program would result in no degrees of freedomleft.");
        out.line(" Therefore pooling is left to the user.");
        return;
    }
    // The pooled test is optional. When it is absent the report ends with the unpooled result and
    // the advice above.
    if (g.pooled) {
        out.line("");
        // The leading \"-\" stands in the carriage-control column, where the other lines have a
        // blank; by print convention it asks for extra spacing before the line.
        out.line("-Goodness of fit testing with some pooling");
        writeCellTable(out, *g.pooled);
        writeTotal(out, *g.pooled);
    }
}

}  // namespace ortolan
