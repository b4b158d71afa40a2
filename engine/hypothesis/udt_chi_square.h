#pragma once

#include <cstdint>
#include <vector>

#include "engine/hypothesis/udt_stations.h"

namespace ortolan {

// One of the three tests of uniform density: for every class (row, column
// or ring, element k - 1 for class k) the observed count OBS(k), the count
// E(k) expected when every station is equally likely to record a capture,
// and the contribution CHI(k) = (OBS(k) - E(k))^2 / E(k); the statistic
// X2 = sum of CHI(k), its degrees of freedom NDF and the probability P of a
// larger value.
struct UniformityTest {
    std::vector<int32_t> OBS;
    std::vector<float> E;
    std::vector<float> CHI;
    float X2 = 0.0f;
    int32_t NDF = 0;
    float P = 0.0f;
};

// Pearson's (1900) chi-square goodness-of-fit statistic of OBS against E
// with NDF degrees of freedom; P = 1 - CDTR(X2, NDF), and 1.0 for a
// statistic of zero or below when NDF >= 1. A class expected to hold nothing
// gives an infinite or not-a-number contribution, which flows into X2 and P.
// 32-bit reals, the sum taken in class order.
UniformityTest pearsonTest(std::vector<int32_t> OBS, std::vector<float> E, int32_t NDF);

// By rows: OBS(r) = the captures at the stations of row r, r = 1..NROW;
// E = NTOT / NROW for every row, NTOT the captures on the grid; NROW - 1
// degrees of freedom.
UniformityTest rowsTest(const StationCounts& STNCAP, const StationGrid& grid);

// By columns: the same with the column sums, E = NTOT / NCOL, NCOL - 1
// degrees of freedom.
UniformityTest columnsTest(const StationCounts& STNCAP, const StationGrid& grid);

// By rings, outer ring first, from C(k) of ringRectangleCounts (NRING >= 2
// of them). Ring k < NRING is the frame between rectangles k and k + 1,
// OBS(k) = C(k) - C(k + 1), with m(k) = 2 NCOL + 2 NROW - 4 - 8 (k - 1)
// stations; the last ring is the innermost rectangle, OBS = C(NRING), with
// m = (NCOL - 2 (NRING - 1)) (NROW - 2 (NRING - 1)) stations. The captures
// on the grid, C(1), are expected in proportion to the stations:
// E(k) = m(k) C(1) / (NCOL NROW); NRING - 1 degrees of freedom. A deficit in
// the outer ring is the mark of animals living partly off the grid.
UniformityTest ringsTest(const std::vector<int32_t>& C, const StationGrid& grid);

}  // namespace ortolan
