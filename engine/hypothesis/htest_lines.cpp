/*
 * Formats the numbers it is given into text records and sends them straight to the ResultWriter.
 * The functions keep no state between calls, so the order of the listing is the order in which the
 * caller invokes them. Rows of varying length go through writeRows, which takes the layout as
 * arguments and gets each cell as text from a function of a 1-based index.
 */
#include "engine/hypothesis/htest_lines.h"

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/hypothesis/model_choice.h"

namespace ortolan {

namespace {

// Records of `head` followed by the values of `at(1..count)`, `perRecord`
// to a record; the later records begin with `continuation`.
template <class Value>
void writeRows(ResultWriter& out, std::string_view head, std::string_view continuation, int32_t count,
               int32_t perRecord, Value at) {
    std::string record(head);
    for (int32_t i = 1; i <= count; ++i) {
        // The break comes before a value is added, so a full last record is not followed by an
        // empty continuation. With 10 to a record, i = 11 gives 10 % 10 == 0 and starts the second
        // record. i = 1 also gives 0, and without the i > 1 test the head would go out alone.
        if (i > 1 && (i - 1) % perRecord == 0) {
            out.line(record);
            record = std::string(continuation);
        }
        record += at(i);
    }
    // Writes the record still being filled; with count 0 this is the head by itself.
    out.line(record);
}

// The 23 blanks match the length of the heads passed by writeStatisticsTable, so continued values
// stay under the first ten. A head of another length would break the columns.
void writeStatisticsRow(ResultWriter& out, std::string_view head, int32_t count, auto value) {
    writeRows(out, head, std::string(23, ' '), count, 10, [&](int32_t j) { return fmtI(value(j), 5); });
}

}  // namespace

void writeProcedureHeader(ResultWriter& out, const Title& DATLBL) {
    out.line("");
    out.line(" Model selection procedure.  See this section of the Monograph for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
}

void writeStatisticsTable(ResultWriter& out, const ModelSelection& m) {
    const int32_t t = static_cast<int32_t>(m.n.size());
    // Turns a 0-based vector into a function of j = 1, 2, and so on. It holds a reference, so the
    // vector must outlive the call that uses it.
    const auto at = [](const std::vector<int32_t>& v) {
        return [&v](int32_t j) { return v[static_cast<size_t>(j - 1)]; };
    };
    out.line("");
    writeStatisticsRow(out, " Occasion           j= ", t, [](int32_t j) { return j; });
    writeStatisticsRow(out, " Animals caught  n(j)= ", t, at(m.n));
    // M has one entry more than the other rows, M(t+1), and must hold t + 1 values. At t = 10 this
    // row alone runs on to a second record.
    writeStatisticsRow(out, " Total caught    M(j)= ", t + 1, at(m.M));
    writeStatisticsRow(out, " Newly caught    u(j)= ", t, at(m.u));
    writeStatisticsRow(out, " Frequencies     f(j)= ", t, at(m.f));
}

void writeTestTitle(ResultWriter& out, std::string_view title) {
    out.line("");
    out.line("");
    out.line("");
    out.line(title);
}

void writeGoodnessTitle(ResultWriter& out, int32_t number, int32_t model) {
    out.line("");
    out.line("");
    out.line(" " + fmtI(number, 1) + ". Goodness of fit test of model " + std::string(modelName(model)));
}

void writeHypotheses(ResultWriter& out, int32_t null, int32_t alternate) {
    out.line("    Null hypothesis of model " + std::string(modelName(null)) + " vs. alternate hypothesis of model " +
             std::string(modelName(alternate)));
}

void writeGoodnessHypotheses(ResultWriter& out, int32_t model) {
    out.line("    Null hypothesis of model " + std::string(modelName(model)) +
             "vs. alternate hypothesis of not model " + std::string(modelName(model)));
}

void writeResult(ResultWriter& out, float chisq, int32_t ndf, float probability) {
    out.line("");
    out.line(std::string(11, ' ') + "Chi-square value = " + fmtF(chisq, 8, 3) +
             "   degrees of freedom = " + fmtI(ndf, 3));
    out.line(std::string(20, ' ') + "   Probability of larger value = " + fmtF(probability, 8, 5));
}

void writeTooSmall(ResultWriter& out) {
    out.line("");
    out.line(std::string(11, ' ') + "Expected values too small.  Test not performed.");
}

void writeTestFailed(ResultWriter& out, int32_t FC) {
    out.line("");
    out.line(std::string(11, ' ') + "Test failed.  Failure criterion = " + fmtI(FC, 5));
}

// `pooled` only picks the wording of the heading. The caller must pass the cells and the NC of
// that same form, because pooling can shorten the table.
void writeCellTable(ResultWriter& out, int32_t a, std::string_view middle, int32_t b, bool pooled, const PoolCells& E,
                    const PoolCells& O, int32_t NC) {
    out.line("");
    out.line(std::string(6, ' ') + std::string(modelName(a)) + std::string(middle) + std::string(modelName(b)) +
             " Chi-square test " + (pooled ? "with pooling" : "without pooling"));
    const std::string continuation(11, ' ');
    writeRows(out, std::string(6, ' ') + "expected  ", continuation, NC, 15,
              [&](int32_t k) { return fmtF(E(k), 6, 1); });
    writeRows(out, std::string(6, ' ') + "observed  ", continuation, NC, 15,
              [&](int32_t k) { return fmtF(O(k), 6, 1); });
}

void writeCountMatrix(ResultWriter& out, const CountMatrix& M, int32_t t,
                      const Array1<int32_t, MAX_OCCASIONS>* diagonal) {
    std::string columns(5, ' ');
    for (int32_t j = 1; j <= t; ++j) columns += fmtI(j, 3);
    out.line(columns);
    // The row labels, this rule and the blanks before the column numbers are each 5 characters
    // wide, and each column takes 3, so t = 4 gives 12 dashes. Changing one width means changing
    // them all.
    out.line("    +" + std::string(static_cast<size_t>(3 * t), '-'));
    for (int32_t i = 1; i <= t; ++i) {
        out.line("    i");
        std::string row = " " + fmtI(i, 2) + " +";
        for (int32_t j = 1; j <= t; ++j) {
            // The null test comes first, so the diagonal is read only when one was passed. Matrix
            // counts are held as reals and cut to integers for the I3 field.
            const int32_t count = (diagonal != nullptr && i == j) ? (*diagonal)(i) : truncateToInt(M(i, j));
            row += fmtI(count, 3);
        }
        out.line(row);
    }
}

}  // namespace ortolan
