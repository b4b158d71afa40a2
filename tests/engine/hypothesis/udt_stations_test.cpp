#include "engine/hypothesis/udt_stations.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/hypothesis/udt_test_support.h"

namespace ortolan {
namespace {

using testing::Capture;
using testing::StationMatrix;

OccasionList allOccasions(int t) {
    OccasionList list;
    list.setAll(t);
    return list;
}

// The station matrix as rows of columns, read back from STNCAP.
StationMatrix matrixOf(const StationCounts& STNCAP, const StationGrid& g) {
    StationMatrix M(static_cast<size_t>(g.NROW), std::vector<int>(static_cast<size_t>(g.NCOL)));
    for (int r = 1; r <= g.NROW; ++r)
        for (int c = 1; c <= g.NCOL; ++c) M[r - 1][c - 1] = STNCAP((r - 1) * g.NCOL + c);
    return M;
}

// Sides are XMAX and YMAX rounded half up; the limits are 1000 for
// XMAX * YMAX (before rounding), 150 for a side and 1000 stations (after).
TEST(UdtStations, GridOfTheLargestCoordinates) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float XMAX, YMAX;
        std::optional<std::pair<int, int>> sides;  // NCOL, NROW
    } cases[] = {
        {10.0f, 10.0f, std::pair{10, 10}}, {4.4f, 3.5f, std::pair{4, 4}},
        {4.5f, 3.49f, std::pair{5, 3}},    {1.0f, 1.0f, std::pair{1, 1}},  // data without coordinates
        {0.3f, 5.0f, std::pair{0, 5}},                                     // every x below one half: no column
        {25.0f, 40.0f, std::pair{25, 40}},                                 // exactly 1000 stations
        {25.0f, 40.1f, std::nullopt},                                      // XMAX * YMAX above 1000
        {31.6f, 31.6f, std::nullopt},                                      // 998.56, but 32 x 32 = 1024 stations
        {150.0f, 6.4f, std::pair{150, 6}},                                 // widest side
        {150.0f, 6.6f, std::nullopt},                                      // 990, but 150 x 7 = 1050 stations
        {150.6f, 1.0f, std::nullopt},                                      // 151 columns
        {1.0f, 151.0f, std::nullopt},                                      // 151 rows
        {kNaN, 2.0f, std::nullopt},        {kInf, 0.0f, std::nullopt},     // inf * 0 is not a number: the side decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "XMAX " << c.XMAX << " YMAX " << c.YMAX);
        const std::optional<StationGrid> g = stationGrid(c.XMAX, c.YMAX);
        ASSERT_EQ(g.has_value(), c.sides.has_value());
        if (!g) continue;
        EXPECT_EQ(g->NCOL, c.sides->first);
        EXPECT_EQ(g->NROW, c.sides->second);
    }
}

TEST(UdtStations, RingsFitInTheNarrowerSide) {
    const struct {
        int NCOL, NROW, NRING;
    } cases[] = {{10, 10, 5}, {4, 4, 2}, {3, 10, 1}, {10, 3, 1}, {5, 8, 2}, {9, 8, 4}, {1, 1, 0}, {0, 5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ((StationGrid{c.NCOL, c.NROW}.rings()), c.NRING) << c.NCOL << " x " << c.NROW;
    }
}

TEST(UdtStations, CoordinatesRoundHalfUpToTheNearestStation) {
    const struct {
        float x, y;
        int c, r;
    } cases[] = {
        {2.5f, 3.49f, 3, 3}, {1.0f, 1.0f, 1, 1}, {0.5f, 0.5f, 1, 1},   {0.49f, 2.0f, 0, 2},
        {7.49f, 7.5f, 7, 8}, {0.0f, 0.0f, 0, 0}, {-1.6f, 2.0f, -1, 2}, {-0.7f, 0.05f, 0, 0},
    };
    for (const auto& c : cases) {
        const Station s = nearestStation(c.x, c.y);
        EXPECT_EQ(s.c, c.c) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(s.r, c.r) << "(" << c.x << ", " << c.y << ")";
    }
}

// Every capture of a matrix, placed with coordinates that round back to its
// station, is counted there, whatever the occasion and animal it belongs to.
TEST(UdtStations, CountsEveryCaptureAtItsStation) {
    for (const auto& [name, M, t] :
         {std::tuple{"A, 5 occasions", testing::matrixA(), 5}, std::tuple{"B, 18 occasions", testing::matrixB(), 18}}) {
        SCOPED_TRACE(name);
        const CaptureStore store = testing::storeWithCaptures(t, testing::capturesOfMatrix(M, t));
        const std::optional<StationGrid> g = stationGrid(store.XMAX, store.YMAX);
        ASSERT_TRUE(g.has_value());
        ASSERT_EQ(g->NCOL, static_cast<int>(M[0].size()));
        ASSERT_EQ(g->NROW, static_cast<int>(M.size()));
        EXPECT_EQ(matrixOf(countStations(store, allOccasions(t), *g), *g), M);
    }
}

// A record counts when x or y is at least 0.1; its station must lie on the
// grid, otherwise (a coordinate that rounds to 0, or a negative one) it is
// in no cell at all, not in the last cell of the row before.
TEST(UdtStations, RecordsOffTheGridOrNotCaughtAreInNoCell) {
    const std::vector<Capture> captures = {
        {1, 1, 2.0f, 2.0f},    // station (2, 2)
        {1, 2, 0.3f, 2.0f},    // caught, column 0: would be cell 3 of a 3-wide grid
        {2, 1, 3.0f, 0.1f},    // caught, row 0: would be cell 0
        {2, 2, -3.0f, 2.0f},   // caught, column -2
        {3, 1, 0.09f, 0.09f},  // not caught
        {3, 2, 3.0f, 3.0f},    // station (3, 3)
        {4, 1, 2.6f, 1.5f},    // station (3, 2)
    };
    const CaptureStore store = testing::storeWithCaptures(2, captures);
    const StationGrid g{3, 3};
    EXPECT_EQ(matrixOf(countStations(store, allOccasions(2), g), g), (StationMatrix{{0, 0, 0}, {0, 1, 1}, {0, 0, 1}}));
    // The rings count the same records: only the three on the grid are in rectangle 1.
    EXPECT_EQ(ringRectangleCounts(store, allOccasions(2), StationGrid{3, 4}), (std::vector<int32_t>{3}));
}

TEST(UdtStations, OnlyTheListedOccasionsCount) {
    // Animal 1 is caught on occasion j at station (j, 1), j = 1..5.
    std::vector<Capture> captures;
    for (int j = 1; j <= 5; ++j) captures.push_back({1, j, static_cast<float>(j), 1.0f});
    const CaptureStore store = testing::storeWithCaptures(5, captures);
    const StationGrid g{5, 1};
    OccasionList list;
    list.NSEL = 3;
    list.OCCLST(1) = 4;
    list.OCCLST(2) = 2;
    list.OCCLST(3) = 3;
    EXPECT_EQ(matrixOf(countStations(store, list, g), g), (StationMatrix{{0, 1, 1, 1, 0}}));
    list.NSEL = 0;
    EXPECT_EQ(matrixOf(countStations(store, list, g), g), (StationMatrix{{0, 0, 0, 0, 0}}));
}

// C(k) are the captures in rectangle k and every rectangle inside it, so
// C(k) = the sum of the ring counts from k inwards; the ring counts of
// matrix B are 54, 109, 59 and 30 (Python reference).
TEST(UdtStations, RectangleCountsAreNestedRingSums) {
    const CaptureStore store = testing::storeWithCaptures(18, testing::capturesOfMatrix(testing::matrixB(), 18));
    EXPECT_EQ(ringRectangleCounts(store, allOccasions(18), StationGrid{9, 8}),
              (std::vector<int32_t>{54 + 109 + 59 + 30, 109 + 59 + 30, 59 + 30, 30}));
}

}  // namespace
}  // namespace ortolan
