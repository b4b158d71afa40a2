#include "engine/data/popsts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// A store of histories over t occasions; '1' is a capture at (1, 1), a digit
// d > 1 a capture at (d, d), '0' no capture.
CaptureStore storeOf(const std::vector<std::string>& histories) {
    CaptureStore store;
    store.NOCC = static_cast<int32_t>(histories.front().size());
    store.NANIM = static_cast<int32_t>(histories.size());
    for (int k = 1; k <= store.NANIM; ++k) {
        for (int j = 1; j <= store.NOCC; ++j) {
            const float v = static_cast<float>(histories[k - 1][j - 1] - '0');
            store.XCAP((k - 1) * store.NOCC + j) = v;
            store.YCAP((k - 1) * store.NOCC + j) = v;
            store.XMAX = std::max(store.XMAX, v);
            store.YMAX = std::max(store.YMAX, v);
        }
    }
    return store;
}

OccasionList listOf(std::vector<int32_t> occasions) {
    OccasionList list;
    for (int32_t o : occasions) list.OCCLST(++list.NSEL) = o;
    return list;
}

TEST(Popsts, OneAnimalCaughtOnTheFirstAndThirdOccasion) {
    const Stats s = computeStats(storeOf({"101"}), 1.0f, 1.0f, 1.0f, 1.0f, listOf({1, 2, 3}));
    EXPECT_EQ(s.ITT, 3);
    EXPECT_EQ(s.NJ(1), 1);
    EXPECT_EQ(s.NJ(2), 0);
    EXPECT_EQ(s.NJ(3), 1);
    EXPECT_EQ(s.BIGM(1), 0);
    EXPECT_EQ(s.BIGM(2), 1);
    EXPECT_EQ(s.BIGM(3), 1);
    EXPECT_EQ(s.BIGM(4), 1);
    EXPECT_EQ(s.FK(2), 1);
    EXPECT_EQ(s.PAIRS(1, 3), 1.0f);
    EXPECT_EQ(s.PAIRS(3, 1), 1.0f);
    EXPECT_EQ(s.PAIRS(1, 2), 0.0f);
    EXPECT_EQ(s.FDAY(1, 2), 1.0f);
    EXPECT_EQ(s.FDAY(3, 2), 1.0f);
    EXPECT_EQ(s.NDOT, 2.0f);
    EXPECT_EQ(s.MDOT, 1.0f);
    EXPECT_EQ(s.SUMM, 2.0f);
}

// Five animals over four occasions, counted by hand for the list (4, 2, 1)
// (skipping occasion 3 and reversing the order) and the window x, y in
// [1, 2], which leaves out animal 5's capture at (3, 3):
//   animal  occ 1 2 3 4    on the list (4, 2, 1)
//   1         1 1 0 0       0 1 1
//   2         0 1 1 1       1 1 0
//   3         0 0 1 0       0 0 0   (not caught on the list)
//   4         2 0 0 1       1 0 1   (capture at (2, 2) is inside)
//   5         0 0 0 3       0 0 0   (outside the window)
TEST(Popsts, ReorderedOccasionsAndAWindowThatExcludesACapture) {
    const CaptureStore store = storeOf({"1100", "0111", "0010", "2001", "0003"});
    const Stats s = computeStats(store, 1.0f, 2.0f, 1.0f, 2.0f, listOf({4, 2, 1}));
    const int t = 3;
    const std::vector<int32_t> n = {2, 2, 2}, m = {0, 2, 3, 3};
    for (int j = 1; j <= t; ++j) EXPECT_EQ(s.NJ(j), n[j - 1]) << j;
    for (int j = 1; j <= t + 1; ++j) EXPECT_EQ(s.BIGM(j), m[j - 1]) << j;
    EXPECT_EQ(s.RMT1, 3.0f);
    EXPECT_EQ(s.NDOT, 6.0f);
    EXPECT_EQ(s.MDOT, 3.0f);
    EXPECT_EQ(s.SUMM, 5.0f);
    EXPECT_EQ(s.FK(1), 0);
    EXPECT_EQ(s.FK(2), 3);
    EXPECT_EQ(s.ZJ(1) + s.ZJ(2) + s.ZJ(3), 0);
    const std::vector<int32_t> ncap = {2, 2, 0, 2, 0};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.NCAPK(k), ncap[k - 1]) << k;
    EXPECT_EQ(s.PAIRS(2, 3), 1.0f);  // animal 1: positions 2 and 3
    EXPECT_EQ(s.PAIRS(1, 2), 1.0f);  // animal 2: positions 1 and 2
    EXPECT_EQ(s.PAIRS(1, 3), 1.0f);  // animal 4: positions 1 and 3
    EXPECT_EQ(s.FDAY(1, 2), 2.0f);   // animals 2 and 4
    EXPECT_EQ(s.FDAY(2, 2), 2.0f);
    EXPECT_EQ(s.FDAY(3, 2), 2.0f);
}

TEST(Popsts, CaptureBelowOneIsOutsideTheWholeGridAndUncaughtAnimalsAddNothing) {
    CaptureStore store = storeOf({"10", "00", "11"});
    store.XCAP(5) = 0.5f;  // animal 3, occasion 1: stored, but below the window
    const Stats s = computeStats(store, 1.0f, store.XMAX, 1.0f, store.YMAX, listOf({1, 2}));
    EXPECT_EQ(s.NJ(1), 1);
    EXPECT_EQ(s.NJ(2), 1);
    EXPECT_EQ(s.RMT1, 2.0f);  // of the three animals read, two were caught
    EXPECT_EQ(s.FK(1), 2);
    EXPECT_EQ(s.ZJ(1), 1);
    EXPECT_EQ(s.ZJ(2), 1);
    EXPECT_EQ(s.MDOT, 0.0f);  // no recaptures is a valid result
}

}  // namespace
}  // namespace ortolan
