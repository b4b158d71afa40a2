/*
 * Forms observed and expected counts for rows, columns and rings of the grid and passes each pair
 * to one Pearson chi-square routine. Rows and columns are classes of equal size and share the
 * expected total / classes; rings differ in size, so each expects captures in proportion to its
 * stations. In all three the degrees of freedom are the classes less one.
 */
#include "engine/hypothesis/udt_chi_square.h"

#include <utility>

#include "engine/numerics/chi_square_tail.h"

namespace ortolan {

// E must be as long as OBS and hold no zero, as each entry is a divisor. Counts 8 and 4 against 6
// and 6 give 4/6 + 4/6 = 1.33.
UniformityTest pearsonTest(std::vector<int32_t> OBS, std::vector<float> E, int32_t NDF) {
    UniformityTest t;
    t.OBS = std::move(OBS);
    t.E = std::move(E);
    t.NDF = NDF;
    t.CHI.reserve(t.OBS.size());
    // Reads t.OBS and t.E because the parameters have been moved from.
    for (size_t k = 0; k < t.OBS.size(); ++k) {
        const float d = static_cast<float>(t.OBS[k]) - t.E[k];
        t.CHI.push_back(d * d / t.E[k]);
        t.X2 = t.X2 + t.CHI.back();
    }
    t.P = chiSquareTail(t.X2, NDF);
    return t;
}

namespace {

// Classes of equal size: each expects the total over the number of classes.
UniformityTest equalClasses(std::vector<int32_t> OBS) {
    int32_t NTOT = 0;
    for (const int32_t n : OBS) NTOT += n;
    const int32_t classes = static_cast<int32_t>(OBS.size());
    std::vector<float> E(OBS.size(), static_cast<float>(NTOT) / static_cast<float>(classes));
    return pearsonTest(std::move(OBS), std::move(E), classes - 1);
}

}  // namespace

UniformityTest rowsTest(const StationCounts& STNCAP, const StationGrid& grid) {
    std::vector<int32_t> OBS(static_cast<size_t>(grid.NROW), 0);
    for (int32_t r = 1; r <= grid.NROW; ++r) {
        // Stations are numbered row by row from 1: on a grid 5 wide, row 2, column 3 is station 8.
        for (int32_t c = 1; c <= grid.NCOL; ++c) OBS[static_cast<size_t>(r - 1)] += STNCAP((r - 1) * grid.NCOL + c);
    }
    return equalClasses(std::move(OBS));
}

UniformityTest columnsTest(const StationCounts& STNCAP, const StationGrid& grid) {
    std::vector<int32_t> OBS(static_cast<size_t>(grid.NCOL), 0);
    for (int32_t c = 1; c <= grid.NCOL; ++c) {
        for (int32_t r = 1; r <= grid.NROW; ++r) OBS[static_cast<size_t>(c - 1)] += STNCAP((r - 1) * grid.NCOL + c);
    }
    return equalClasses(std::move(OBS));
}

// C holds the captures within nested rectangles, the whole grid first, so a ring's count is its
// rectangle less the next one inside. The differences add up to C.front() again.
UniformityTest ringsTest(const std::vector<int32_t>& C, const StationGrid& grid) {
    const int32_t NRING = static_cast<int32_t>(C.size());
    std::vector<int32_t> OBS(C.size(), 0);
    std::vector<float> E(C.size(), 0.0f);
    const float onGrid = C.empty() ? 0.0f : static_cast<float>(C.front());
    const float stations = static_cast<float>(grid.NCOL * grid.NROW);
    for (int32_t k = 1; k <= NRING; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        int32_t m = 0;
        if (k < NRING) {
            OBS[i] = C[i] - C[i + 1];
            // Stations on the border of the k-th rectangle; each step inwards shortens both sides
            // by 2 and so the border by 8. The last ring is the whole remaining core. A 4 by 6
            // grid with two rings has 16 + 8 = 24 stations, so 48 captures give expectations of 32
            // and 16.
            m = 2 * grid.NCOL + 2 * grid.NROW - 4 - 8 * (k - 1);
        } else {
            OBS[i] = C[i];
            m = (grid.NCOL - 2 * (NRING - 1)) * (grid.NROW - 2 * (NRING - 1));
        }
        E[i] = static_cast<float>(m) * onGrid / stations;
    }
    return pearsonTest(std::move(OBS), std::move(E), NRING - 1);
}

}  // namespace ortolan
