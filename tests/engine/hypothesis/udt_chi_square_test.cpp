#include "engine/hypothesis/udt_chi_square.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/hypothesis/udt_test_support.h"

namespace ortolan {
namespace {

struct Expected {
    std::vector<int32_t> OBS;
    std::vector<double> E, CHI;
    double X2;
    int32_t NDF;
    double P;
};

// Tolerances: the 32-bit arithmetic (relative 1E-6 on E, CHI and X2) and
// CDTR's stopping rule (about 1E-6 on P).
void expectTest(const UniformityTest& t, const Expected& e) {
    EXPECT_EQ(t.OBS, e.OBS);
    ASSERT_EQ(t.E.size(), e.E.size());
    ASSERT_EQ(t.CHI.size(), e.CHI.size());
    for (size_t k = 0; k < e.E.size(); ++k) {
        EXPECT_NEAR(t.E[k], e.E[k], 1e-6 * e.E[k] + 1e-6) << "class " << k + 1;
        EXPECT_NEAR(t.CHI[k], e.CHI[k], 2e-6 * e.CHI[k] + 2e-6) << "class " << k + 1;
    }
    EXPECT_NEAR(t.X2, e.X2, 2e-6 * e.X2 + 1e-6);
    EXPECT_EQ(t.NDF, e.NDF);
    EXPECT_NEAR(t.P, e.P, 3e-6);
}

struct Case {
    const char* name;
    testing::StationMatrix M;
    Expected rows, columns, rings;
};

// Expected values from the Python reference described in udt_test_support.h
// (printed to six decimals; E = 18 etc. are exact).
TEST(UdtChiSquare, RowsColumnsAndRingsAgreeWithTheirFormulas) {
    const std::vector<double> e18(7, 18.0), e21(6, 21.0), e315(8, 31.5), e28(9, 28.0);
    const Case cases[] = {
        {"the hand-checked 4 x 4 grid",
         {{1, 0, 2, 1}, {0, 3, 1, 2}, {2, 1, 4, 0}, {0, 2, 1, 1}},
         {{4, 6, 7, 4}, {5.25, 5.25, 5.25, 5.25}, {0.297619, 0.107143, 0.583333, 0.297619}, 1.285714, 3, 0.7325281},
         {{3, 6, 8, 4}, {5.25, 5.25, 5.25, 5.25}, {0.964286, 0.107143, 1.440476, 0.297619}, 2.809524, 3, 0.4219345},
         {{12, 9}, {15.75, 5.25}, {0.892857, 2.678571}, 3.571429, 1, 0.0587817}},
        {"A: 6 x 7, equal column sums, zero cells",
         testing::matrixA(),
         {{16, 18, 20, 15, 17, 19, 21},
          e18,
          {0.222222, 0.0, 0.222222, 0.5, 0.055556, 0.055556, 0.5},
          1.555556,
          6,
          0.9557191},
         {{21, 21, 21, 21, 21, 21}, e21, {0, 0, 0, 0, 0, 0}, 0.0, 5, 1.0},  // X2 = 0: probability 1
         {{69, 35, 22}, {66.0, 42.0, 18.0}, {0.136364, 1.166667, 0.888889}, 2.191919, 2, 0.3342188}},
        {"B: 9 x 8, deficit on the edge",
         testing::matrixB(),
         {{18, 39, 30, 39, 39, 30, 39, 18},
          e315,
          {5.785714, 1.785714, 0.071429, 1.785714, 1.785714, 0.071429, 1.785714, 5.785714},
          18.857143,
          7,
          0.0086468},
         {{17, 35, 26, 35, 35, 26, 35, 35, 8},
          e28,
          {4.321429, 1.75, 0.142857, 1.75, 1.75, 0.142857, 1.75, 1.75, 14.285714},
          27.642857,
          8,
          0.0005471},
         {{54, 109, 59, 30},
          {105.0, 77.0, 49.0, 21.0},
          {24.771429, 13.298701, 2.040816, 3.857143},
          43.968089,
          3,
          1.5e-9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int t = 7;
        const CaptureStore store = testing::storeWithCaptures(t, testing::capturesOfMatrix(c.M, t));
        const StationGrid g{static_cast<int32_t>(c.M[0].size()), static_cast<int32_t>(c.M.size())};
        OccasionList all;
        all.setAll(t);
        const StationCounts STNCAP = countStations(store, all, g);
        {
            SCOPED_TRACE("rows");
            expectTest(rowsTest(STNCAP, g), c.rows);
        }
        {
            SCOPED_TRACE("columns");
            expectTest(columnsTest(STNCAP, g), c.columns);
        }
        {
            SCOPED_TRACE("rings");
            expectTest(ringsTest(ringRectangleCounts(store, all, g), g), c.rings);
        }
    }
}

// The same number of captures at every station of a 10 x 10 grid: every
// class gets what it expects, X2 = 0 and the probability is 1 in all three
// tests (five rings of 36, 28, 20, 12 and 4 stations, 3 captures each).
TEST(UdtChiSquare, UniformGridFitsPerfectly) {
    const testing::StationMatrix M(10, std::vector<int>(10, 3));
    const CaptureStore store = testing::storeWithCaptures(18, testing::capturesOfMatrix(M, 18));
    const StationGrid g{10, 10};
    OccasionList all;
    all.setAll(18);
    const StationCounts STNCAP = countStations(store, all, g);
    const std::vector<double> e30(10, 30.0), zero10(10, 0.0);
    expectTest(rowsTest(STNCAP, g), {std::vector<int32_t>(10, 30), e30, zero10, 0.0, 9, 1.0});
    expectTest(columnsTest(STNCAP, g), {std::vector<int32_t>(10, 30), e30, zero10, 0.0, 9, 1.0});
    expectTest(ringsTest(ringRectangleCounts(store, all, g), g),
               {{108, 84, 60, 36, 12}, {108, 84, 60, 36, 12}, {0, 0, 0, 0, 0}, 0.0, 4, 1.0});
}

// All N captures in one class of k: X2 = (k - 1) N (the class expecting N/k
// holds N, the others nothing). A 3 x 3 grid with N = 10 at its centre:
// X2 = 20 with 2 degrees of freedom, P = exp(-10) = 4.54E-5.
TEST(UdtChiSquare, EveryCaptureAtOneStation) {
    StationCounts STNCAP;
    STNCAP.fill(0);
    STNCAP(5) = 10;
    const StationGrid g{3, 3};
    for (const UniformityTest& t : {rowsTest(STNCAP, g), columnsTest(STNCAP, g)}) {
        EXPECT_EQ(t.OBS, (std::vector<int32_t>{0, 10, 0}));
        EXPECT_NEAR(t.X2, 20.0f, 1e-5f);
        EXPECT_NEAR(t.P, std::exp(-10.0), 2e-6);
    }
}

// No capture counted (an empty occasion list): every expectation is 0, the
// contributions 0/0 are not numbers and so are the statistics; nothing stops.
TEST(UdtChiSquare, NoCapturesGiveNotANumber) {
    StationCounts STNCAP;
    STNCAP.fill(0);
    const StationGrid g{4, 5};
    for (const UniformityTest& t : {rowsTest(STNCAP, g), columnsTest(STNCAP, g), ringsTest({0, 0}, g)}) {
        for (const float e : t.E) EXPECT_EQ(e, 0.0f);
        for (const float chi : t.CHI) EXPECT_TRUE(std::isnan(chi));
        EXPECT_TRUE(std::isnan(t.X2));
        EXPECT_TRUE(std::isnan(t.P));
    }
}

}  // namespace
}  // namespace ortolan
