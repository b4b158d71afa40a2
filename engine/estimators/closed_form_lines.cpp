/*
 * Formats the listing pieces that the Chao writers share, each built as a string and sent to the
 * ResultWriter line by line. The index row and the frequency row take their widths from the same
 * function, which keeps every f(i) under its i. The column counts are part of the listing's
 * layout, so a change here shows in the output of each caller.
 */
#include "engine/estimators/closed_form_lines.h"

#include <algorithm>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"

namespace ortolan::closed_form {

namespace {

// The first five frequencies get 4 columns, the rest 3.
constexpr size_t WIDE_COLUMNS = 5;

// k counts from 0: positions 0 to 4, that is i = 1 to 5, are the wide ones.
int columnWidth(size_t k) { return k < WIDE_COLUMNS ? 4 : 3; }

}  // namespace

std::string titleLine(const Title& title) { return " " + std::string(title.begin(), title.end()); }

std::string frequencyRow(std::string_view label, std::span<const int32_t> values) {
    std::string row(label);
    for (size_t k = 0; k < values.size(); ++k) row += fmtI(values[k], columnWidth(k));
    return row;
}

std::string indexRow(std::string_view label, int32_t t) {
    std::string row(label);
    // i starts at 1 but columnWidth counts from 0, hence i - 1; passing i would narrow the fifth
    // column and shift the index row against the frequencies.
    for (int32_t i = 1; i <= t; ++i) row += fmtI(i, columnWidth(static_cast<size_t>(i - 1)));
    return row;
}

void writeFrequencyTable(ResultWriter& out, std::span<const int32_t> f) {
    out.line(" Frequencies of capture, f(i)");
    // Both labels are six characters long, so the columns of the two rows start together.
    out.line(indexRow("    i=", static_cast<int32_t>(f.size())));
    out.line(frequencyRow(" f(i)=", f));
}

void writeChaoDataLines(ResultWriter& out, int32_t t, int32_t mt1, float ndot) {
    out.line("");
    // The padding makes the three number fields start after 41 characters: 33 + 8 here, 41 in the
    // next line, 34 + 7 in the last.
    out.line(" Number of trapping occasions was" + std::string(8, ' ') + fmtI(t, 4));
    out.line(" Number of animals captured, M(t+1), was " + fmtI(mt1, 5));
    out.line(" Total number of captures, n., was" + std::string(7, ' ') + fmtI(truncateToInt(ndot), 5));
}

void writeProbabilityRows(ResultWriter& out, std::string_view label, std::span<const float> values, int firstCount,
                          std::string_view indent, int moreCount) {
    std::string row(label);
    size_t k = 0;
    // The first line is written even when there are no values, and then holds the label alone.
    const size_t first = std::min(values.size(), static_cast<size_t>(firstCount));
    for (; k < first; ++k) row += fmtF(values[k], 5, 2);
    out.line(row);
    while (k < values.size()) {
        row = std::string(indent);
        // At least one value is taken per line, since a moreCount of 0 would leave k unchanged and
        // the loop would never end.
        const size_t end = std::min(values.size(), k + static_cast<size_t>(std::max(1, moreCount)));
        for (; k < end; ++k) row += fmtF(values[k], 5, 2);
        out.line(row);
    }
}

void writeChaoEstimateLines(ResultWriter& out, std::string_view label, float nhat, float se, IntervalBounds bounds) {
    out.line("");
    out.line("");
    // The fits for M(t) and M(th) hand over a rounded N-hat, so truncation drops no fraction
    // there.
    out.line(std::string(label) + fmtI(truncateToInt(nhat), 10) + " with standard error" + fmtF(se, 10, 4));
    out.line("");
    out.line(" Approximate 95 percent confidence interval " + fmtI(bounds.lower, 10) + " to " + fmtI(bounds.upper, 10));
}

float probabilityOrZero(float n, float d) { return d == 0.0f ? 0.0f : n / d; }

}  // namespace ortolan::closed_form
