/*
 * Prints the matrix page by page: the row loop counts lines and calls for a heading whenever a
 * page is full.
 */
#include "engine/simulation/capture_matrix.h"

#include <algorithm>
#include <string>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr int32_t kAnimalsPerPage = 50;
constexpr int32_t kNumbersPerLine = 30;
constexpr int32_t kHyphensPerLine = 130;

void writeHeading(const CaptureStore& store, ResultWriter& out) {
    const int32_t t = store.NOCC;
    out.page();
    out.line("");
    out.line(" Data simulation procedure. See field procedures section of the Monograph for details.");
    out.line(" " + std::string(store.DATLBL.begin(), store.DATLBL.end()));
    // The max gives one empty number line when there are no occasions.
    for (int32_t first = 1; first <= std::max(t, 1); first += kNumbersPerLine) {
        out.line("");
        out.line(" x-matrix");
        out.line("");
        std::string numbers = " " + std::string(8, ' ');
        for (int32_t j = first; j <= std::min(t, first + kNumbersPerLine - 1); ++j) numbers += fmtI(j, 3);
        out.line(numbers);
    }
    // With t = 40 the rule is 168 hyphens, printed as 130 and then 38.
    for (int32_t left = 4 * t + 8; left > 0; left -= kHyphensPerLine) {
        out.line(" " + std::string(static_cast<size_t>(std::min(left, kHyphensPerLine)), '-'));
    }
}

}  // namespace

void printCaptureMatrix(const CaptureStore& store, ResultWriter& out) {
    const int32_t t = store.NOCC;
    // Starting at a full page makes the first animal trigger the heading; a store without animals
    // prints nothing.
    int32_t lines = kAnimalsPerPage;
    for (int32_t i = 1; i <= store.NANIM; ++i) {
        if (++lines > kAnimalsPerPage) {
            writeHeading(store, out);
            lines = 1;
        }
        std::string row = " " + fmtI(i, 5) + "   ";
        for (int32_t j = 1; j <= t; ++j) row += fmtI(store.x(i, j) >= 1.0f ? 1 : 0, 3);
        out.line(row);
    }
}

}  // namespace ortolan
