// The listing block of model selection, laid out from its result value.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/fortran_format.h"
#include "engine/hypothesis/htest_lines.h"

namespace ortolan {

namespace {

constexpr int32_t kRowsForNewPage = 10;  // frequency rows after which the criteria start a page
// Model numbers in the 1-based order of MODSEL, handed to the title and hypothesis writers of the
// goodness-of-fit tests 4, 5 and 6.
constexpr int32_t M_H = 2, M_B = 3, M_T = 5;

// Indexed by MODSEL - 1, so the order must follow the model numbers. A missing entry would still
// compile and print as an empty line, since the array fills up with empty views.
constexpr std::array<std::string_view, MODEL_COUNT> SUGGESTED = {
    " Suggested estimator is null.",
    " Suggested estimator is jackknife.",
    " Suggested estimator is Zippin.",
    " Suggested estimator is generalized removal.",
    " Suggested estimator is Darroch.",
    " Suggested estimator is Chao's M(th).",
    " Suggested estimator is Burnham's M(tb).",
    " No estimator results from this model.",
};

// Without a warning not even the blank line is written, so the spacing of the block depends on
// whether the search ended clearly.
void writeWarning(ResultWriter& out, const std::optional<std::string>& warning) {
    if (!warning) return;
    out.line("");
    out.line("  **  Warning  **  " + *warning);
}

// The same heading parts serve both tables; the flag tells the writer whether it gets the cells
// before pooling (false) or after it (true), each with its own cell count.
void writePooling(ResultWriter& out, const PoolingTables& t) {
    writeCellTable(out, t.a, t.middle, t.b, false, t.E, t.O, t.NC);
    writeCellTable(out, t.a, t.middle, t.b, true, t.pooledE, t.pooledO, t.pooledNC);
}

// The statistic and its probability, or "too small" when not performed.
void writeOutcome(ResultWriter& out, const SelectionTest& t) {
    if (t.performed) {
        writeResult(out, t.chisq, t.ndf, t.probability);
    } else {
        // The 0.5 that such a test contributes to the criteria is not shown in the listing.
        writeTooSmall(out);
    }
}

void writeFrequencyTable(ResultWriter& out, const Title& DATLBL, const ModelSelection& m) {
    if (!m.frequencyTable) return;
    const std::string indent(11, ' ');
    out.line("");
    out.line(indent + "Test of model M(h) by frequency of capture");
    out.line(indent + "(frequencies less than 2t are not calculated.)");
    out.line("");
    out.line(indent + "Number of captures  Chi-square  d.f.  Probability");
    out.line(indent + std::string(49, '-'));
    out.line("");
    // In a debug listing the rows start a new page, separate from their column headings, and the z
    // matrix follows them there.
    if (m.debug) {
        out.page();
        writeProcedureHeader(out, DATLBL);
    }
    for (const FrequencyTestRow& r : m.frequencyRows) {
        // The widths set the values under the headings: chi-square ends at character 41, d.f. at
        // 47 and the probability at 60. The rule of 49 dashes is the heading's length, 18 + 2 + 10
        // + 2 + 4 + 2 + 11.
        out.line(std::string(16, ' ') + fmtI(r.captures, 4) + std::string(11, ' ') + fmtF(r.chisq, 10, 3) + "  " +
                 fmtI(r.ndf, 4) + "  " + fmtF(r.probability, 11, 5));
    }
    if (m.debug) {
        out.line("");
        out.line("");
        out.line(" z(i,j) matrix");
        out.line("");
        out.line("");
        writeCountMatrix(out, m.counts.z, static_cast<int32_t>(m.n.size()));
    }
}

// Writes the combined test on a new page, then its two parts. A null a or b means that a part was
// not worked out, and then neither part is printed.
void writeTest5(ResultWriter& out, const Title& DATLBL, const ModelSelection& m, const SelectionTest& total,
                const SelectionTest* a, const SelectionTest* b) {
    out.page();
    writeProcedureHeader(out, DATLBL);
    writeGoodnessTitle(out, 5, M_B);
    writeGoodnessHypotheses(out, M_B);
    for (const PoolingTables& p : total.pooling) writePooling(out, p);
    if (m.debug) {
        Array1<int32_t, MAX_OCCASIONS> u;
        // Shifts from the vector's 0-based index to the 1-based array that writeCountMatrix takes:
        // position j is at m.u[j - 1].
        for (size_t j = 0; j < m.u.size(); ++j) u(static_cast<int>(j) + 1) = m.u[j];
        out.line("");
        out.line("");
        out.line("");
        out.line("  r(i,j) matrix");
        out.line(" Number recaptured on day j that were first captured on day i ");
        out.line("");
        writeCountMatrix(out, m.counts.r, static_cast<int32_t>(m.n.size()), &u);
    }
    writeOutcome(out, total);
    if (a == nullptr || b == nullptr) return;
    out.line("");
    out.line("      5a. Contribution of first capture homogeneity across time");
    // A criterion of zero or less means that M(b) has no estimate, so there is no chi-square to
    // show for this part. Part 5b is written all the same.
    if (a->failureCriterion && *a->failureCriterion <= 0) {
        writeTestFailed(out, *a->failureCriterion);
    } else {
        writeOutcome(out, *a);
    }
    out.line("");
    out.line("      5b. Contribution of recapture homogeneity across time");
    writeOutcome(out, *b);
}

void writeCriteria(ResultWriter& out, const ModelCriteria& S) {
    out.line("");
    out.line("");
    out.line(" Model selection criteria.  Model selected has maximum value.");
    out.line("");
    std::string names = " Model ", values = " Criteria";
    for (int32_t k = 1; k <= MODEL_COUNT; ++k) {
        // Both lines advance 9 characters per model, 3 blanks + 6 for the name and 6 + 3 blanks
        // for the value. A change to one width needs the same change in the other.
        names += "   " + std::string(modelName(k));
        values += fmtF(S[k - 1], 6, 2) + "   ";
    }
    out.line(names);
    out.line(values);
}

// The title of test 1, 2, 3 or 7, a test of one model against another.
std::string_view testTitle(std::string_view name) {
    // Names other than 1, 2 and 3 fall through to the title of test 7, so the caller must filter
    // them first, as writeModelSelection does.
    if (name == "1") return " 1. Test for heterogeneity of trapping probabilities in population.";
    if (name == "2") return " 2. Test for behavioral response after initial capture.";
    if (name == "3") return " 3. Test for time specific variation in trapping probabilities.";
    return " 7. Test for behavioral response in presence of heterogeneity.";
}

// Returns null when no test has that name. The pointer leads into m.tests and is good only while
// that vector stays unchanged.
const SelectionTest* find(const ModelSelection& m, std::string_view name) {
    for (const SelectionTest& t : m.tests) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

}  // namespace

void writeNoRecaptures(ResultWriter& out) {
    out.line("");
    out.line("  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed.");
}

void writeModelSelectionStart(ResultWriter& out, const Title& DATLBL, const ModelSelection& m) {
    out.page();
    writeProcedureHeader(out, DATLBL);
    writeStatisticsTable(out, m);
}

// Lays out the whole block from the result value alone; it works out no statistics. The tests
// print in the order they have in m.tests, so that order fixes the order of the listing.
void writeModelSelection(ResultWriter& out, const Title& DATLBL, const ModelSelection& m) {
    writeModelSelectionStart(out, DATLBL, m);
    // A stopped procedure has no tests and no choice; the page with the statistics table is
    // already out, and the error line ends the block.
    if (m.stopped) {
        writeNoRecaptures(out);
        return;
    }
    writeWarning(out, m.searchWarning);
    const int32_t T = static_cast<int32_t>(m.n.size());
    for (const SelectionTest& t : m.tests) {
        // The entries 5a and 5b match no branch of this chain: writeTest5 prints them when the
        // loop reaches 5, wherever they stand in the vector.
        if (t.name == "1" || t.name == "2" || t.name == "3" || t.name == "7") {
            writeTestTitle(out, testTitle(t.name));
            writeHypotheses(out, t.nullModel, t.alternative);
            for (const PoolingTables& p : t.pooling) writePooling(out, p);
            // A failed test prints the criterion in place of its outcome, and the continue also
            // drops any search warning. Tests that leave the optional unset pass straight on.
            if (t.failureCriterion && *t.failureCriterion <= 0) {
                writeTestFailed(out, *t.failureCriterion);
                continue;
            }
            writeWarning(out, t.searchWarning);
            writeOutcome(out, t);
        } else if (t.name == "4") {
            writeGoodnessTitle(out, 4, M_H);
            writeGoodnessHypotheses(out, M_H);
            writeOutcome(out, t);
            writeFrequencyTable(out, DATLBL, m);
        } else if (t.name == "5") {
            writeTest5(out, DATLBL, m, t, find(m, "5a"), find(m, "5b"));
        } else if (t.name == "6") {
            writeGoodnessTitle(out, 6, M_T);
            writeGoodnessHypotheses(out, M_T);
            writeOutcome(out, t);
            if (m.debug) {
                // From six occasions on, the matrix gets a page of its own; a smaller one follows
                // the outcome of test 6 directly.
                if (T >= 6) out.page();
                out.line("");
                out.line(" Frequencies by day");
                out.line(" Rows are day of capture, and columns are frequency.");
                out.line("");
                out.line("");
                writeCountMatrix(out, m.counts.Q, T);
            }
        }
    }
    if (!m.choice) return;
    if (static_cast<int32_t>(m.frequencyRows.size()) >= kRowsForNewPage) {
        out.page();
        writeProcedureHeader(out, DATLBL);
    }
    writeCriteria(out, m.choice->criteria);
    out.line("");
    out.line("");
    out.line("");
    out.line(" Appropriate model probably is " + std::string(modelName(m.choice->chosen)));
    if (m.choice->second != 0) {
        // In Fortran carriage control a leading + prints over the preceding line. That line holds
        // 31 + 6 = 37 characters and the added text begins after 39, so the two do not overlap.
        out.line("+" + std::string(38, ' ') + " or " + std::string(modelName(m.choice->second)));
    }
    // Goes by MODSEL, not by the chosen model, so the two can differ: with M(o) chosen and M(b)
    // second, the listing names both and suggests Zippin.
    out.line(SUGGESTED[static_cast<size_t>(m.choice->MODSEL - 1)]);
}

}  // namespace ortolan
