#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/hypothesis/udt_chi_square.h"
#include "engine/hypothesis/udt_stations.h"

namespace ortolan {

// What the uniform density test found: the grid of stations, the captures
// counted at each station, and the tests by rows, by columns and (on a grid
// wide and long enough for two rings) by rings.
struct UniformDensityTest {
    StationGrid grid;
    std::vector<int32_t> stationCounts;  // row by row: (r - 1) * NCOL + c - 1 for column c, row r
    UniformityTest rows;
    UniformityTest columns;
    int32_t NRING = 0;
    std::optional<UniformityTest> rings;  // absent with fewer than two rings
};

}  // namespace ortolan
