#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/fortran_array.h"
#include "engine/data/capture_store.h"
#include "engine/data/occasion_list.h"

namespace ortolan {

inline constexpr int32_t UDT_MAX_SIDE = 150;       // columns, and rows, of stations
inline constexpr int32_t UDT_MAX_STATIONS = 1000;  // columns times rows

// The rectangular trapping grid of the uniform density test: NCOL columns
// (x = 1..NCOL) and NROW rows (y = 1..NROW) of stations one unit apart.
struct StationGrid {
    int32_t NCOL = 0;
    int32_t NROW = 0;

    // NRING: the concentric rectangular rings that fit, from the edge inwards.
    int32_t rings() const { return std::min(NCOL, NROW) / 2; }
};

// The grid whose stations reach the largest coordinates read: NCOL and NROW
// are XMAX and YMAX rounded half up. Nothing when it is larger than the
// station matrix holds (XMAX * YMAX above 1000, a side above 150, or more
// than 1000 stations), or when a side is negative, which only a coordinate
// that is not a number can give. 32-bit reals.
std::optional<StationGrid> stationGrid(float XMAX, float YMAX);

// A trap station, column c and row r: coordinates rounded half up to the
// nearest whole numbers. A coordinate below 0.5 rounds to 0, off the grid.
struct Station {
    int32_t c = 0;
    int32_t r = 0;
};
Station nearestStation(float x, float y);

// STNCAP: captures per station, cell (r - 1) * NCOL + c.
using StationCounts = Array1<int32_t, UDT_MAX_STATIONS>;

// Counts the captures of every animal on the listed occasions at their
// nearest stations. A capture is an x or a y coordinate of at least 0.1. A
// capture whose station falls off the grid (a coordinate that rounds to 0
// while the other marks it caught, or a negative one) belongs to no cell and
// is left out, rather than being counted in a neighbouring row's cell.
StationCounts countStations(const CaptureStore& store, const OccasionList& list, const StationGrid& grid);

// C(k), k = 1..NRING (element k - 1): the captures on the listed occasions
// whose nearest station lies in rectangle k, columns k..NCOL + 1 - k and rows
// k..NROW + 1 - k. Every record is looked at, caught or not; a record that is
// not a capture (both coordinates below 0.1) rounds to station (0, 0) and so
// lies in no rectangle. C(1) is the number of captures on the grid.
std::vector<int32_t> ringRectangleCounts(const CaptureStore& store, const OccasionList& list, const StationGrid& grid);

}  // namespace ortolan
