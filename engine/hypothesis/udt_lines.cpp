/*
 * Lays out the printed lines of the uniform density test: heading, station matrix, rounding note,
 * test titles and chi-square tables. Each function sends finished lines to the result writer and
 * keeps no state, so the caller's order of calls is the order on the page. Columns line up because
 * row prefixes and labels are padded to a common width before fixed-width numbers are appended.
 */
#include "engine/hypothesis/udt_lines.h"

#include <algorithm>
#include <string>

#include "engine/core/fortran_format.h"

namespace ortolan {

namespace {

constexpr int32_t kCellsPerRecord = 25;  // station cells on one matrix record
// Six classes of ten characters after a fifteen-character label give table lines of 75 characters.
constexpr int32_t kClassesPerBlock = 6;

std::string blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

void writeUdtHeading(ResultWriter& out, const Title& DATLBL) {
    out.line("");
    out.line(" Test for uniform density.  See this section of the Monograph for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
    out.line("");
    out.line("");
}

// Prints one group of records per grid row. Station numbers start at 1 and run along the rows, so
// on a grid 5 wide row 2, column 3 is station 8.
void writeStationMatrix(ResultWriter& out, const StationCounts& STNCAP, const StationGrid& grid) {
    out.line("");
    out.line(blanks(16) + "Matrix of captures per trap station.");
    out.line("");
    // Headings cover one record only: with 30 columns they stop at 25, and column 26 prints on the
    // next record under heading 1.
    const int32_t K = std::min(grid.NCOL, kCellsPerRecord);
    std::string columns = "  Columns ";
    for (int32_t c = 1; c <= K; ++c) columns += fmtI(c, 4);
    out.line(columns);
    // The lower bound of 0 keeps a negative count from turning into a huge unsigned length.
    out.line("  -------+" + std::string(static_cast<size_t>(4 * std::max(K, 0)), '-'));
    for (int32_t r = 1; r <= grid.NROW; ++r) {
        out.line(blanks(9) + "i");
        std::string record = "  Row" + fmtI(r, 3) + " i";
        for (int32_t c = 1; c <= grid.NCOL; ++c) {
            // Column 1 also satisfies the remainder test, so c > 1 is needed to avoid a record
            // holding just the row label.
            if (c > 1 && (c - 1) % kCellsPerRecord == 0) {
                out.line(record);
                // Ten characters, as wide as the row label, so continued cells stay in line with
                // those above.
                record = blanks(8) + "i ";
            }
            record += fmtI(STNCAP((r - 1) * grid.NCOL + c), 4);
        }
        // Writes the last, possibly partial, record; exactly 25 columns give a single one.
        out.line(record);
    }
}

void writeRoundingNote(ResultWriter& out) {
    out.line("");
    out.line("");
    out.line("");
    out.line(" In the above matrix, trap coordinates are rounded to the nearest whole integer.");
    out.line(" In the following goodness of fit tests, trap coordinates that are not integers");
    out.line(" and non-rectangular trapping grids will cause spurious results.");
}

void writeUdtTestTitle(ResultWriter& out, UdtClasses classes) {
    out.line("");
    out.line("");
    out.line("");
    switch (classes) {
        case UdtClasses::Rows: out.line(blanks(10) + "Chi-square test of uniform density by rows."); break;
        case UdtClasses::Columns: out.line(blanks(11) + "Chi-square test of uniform density by columns."); break;
        case UdtClasses::Rings:
            out.line(blanks(10) + "Chi-square test of uniform density by rings (outer ring is number 1).");
            break;
    }
    out.line("");
}

// Walks the classes in blocks of six, building four parallel lines per block: 14 classes give
// blocks of 6, 6 and 2. E and CHI are indexed by the size of OBS, so they must be at least as
// long.
void writeUdtTest(ResultWriter& out, UdtClasses classes, const UniformityTest& test) {
    const char* label = classes == UdtClasses::Rows      ? "  Row          "
                        : classes == UdtClasses::Columns ? "  Column       "
                                                         : "  Ring         ";
    const size_t n = test.OBS.size();
    for (size_t first = 0; first < n; first += kClassesPerBlock) {
        const size_t last = std::min(first + kClassesPerBlock, n);
        std::string number = label;
        std::string observed = "  Observed" + blanks(5);
        std::string expected = "  Expected" + blanks(5);
        std::string chi = "  Chi-square" + blanks(3);
        for (size_t k = first; k < last; ++k) {
            number += fmtI(static_cast<int64_t>(k) + 1, 10);
            observed += fmtI(test.OBS[k], 10);
            expected += fmtF(test.E[k], 10, 3);
            chi += fmtF(test.CHI[k], 10, 3);
        }
        out.line("");
        out.line(number);
        out.line(observed);
        out.line(expected);
        out.line(chi);
    }
    out.line("");
    out.line("   Total chi-square = " + fmtF(test.X2, 10, 2) + "  with " + fmtI(test.NDF, 3) + " degrees of freedom.");
    out.line(blanks(10) + "Probability of larger value = " + fmtF(test.P, 6, 4));
}

void writeTooFewRings(ResultWriter& out, int32_t NRING) {
    out.line("");
    out.line(" Test not performed because there is only " + fmtI(NRING, 3) + " ring(s) that can be constructed.");
}

}  // namespace ortolan
