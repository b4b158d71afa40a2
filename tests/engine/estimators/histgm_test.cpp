/*
 * Checks the text chart that HISTGM draws from a list of counts, comparing captured lines exactly,
 * so spacing and trailing blanks matter. Each test passes its counts through one helper that
 * collects the output in memory. Together they cover unscaled bars, scaled bars, the column limit
 * and counts with nothing to draw.
 */
#include "engine/estimators/histgm.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

std::vector<std::string> chart(const std::vector<int32_t>& f) {
    MemoryResultWriter out;
    HISTGM(out, f);
    return out.lines();
}

// Expected charts drawn by hand from the layout: 12 label columns, then five
// columns per count with the "*" under the count's last digit.
TEST(Histgm, OneSymbolPerCountUpToTen) {
    // Ten is the boundary case: it still gets ten rows and no "Each * equals" line.
    EXPECT_EQ(chart({3, 10, 0}), (std::vector<std::string>{
                                     "",
                                     " Frequency      3   10    0",
                                     " ------------------------------",
                                     "       10            *     ",
                                     "        9            *     ",
                                     "        8            *     ",
                                     "        7            *     ",
                                     "        6            *     ",
                                     "        5            *     ",
                                     "        4            *     ",
                                     "        3       *    *     ",
                                     "        2       *    *     ",
                                     "        1       *    *     ",
                                     " ------------------------------",
                                 }));
}

TEST(Histgm, ElevenGivesAScaleOfTwo) {
    const auto lines = chart({11, 2});
    // Three heading lines, the scale line and a blank, six levels, then the closing rule. ASSERT
    // stops here on a short chart, before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3u + 2 + 6 + 1);
    EXPECT_EQ(lines[3], " Each * equals    2 points");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "       12       *     ");   // 11/2 + 0.5 = 6 levels, the top one 6 * 2
    EXPECT_EQ(lines[10], "        2       *    *");  // 2/2 + 0.5 = 1.5: one symbol
}

// The rule follows the columns shown: 5 * 13 + 15 = 80 dashes, where all 18 counts would need 105.
TEST(Histgm, ShowsAtMostThirteenColumns) {
    const auto lines = chart(std::vector<int32_t>(18, 1));
    std::string frequency = " Frequency  ";
    for (int k = 0; k < 13; ++k) frequency += "    1";
    EXPECT_EQ(lines[1], frequency);
    EXPECT_EQ(lines[2], " " + std::string(5 * 13 + 15, '-'));
}

// With a largest count of 0 there are no level rows and no scale line, so the two rules meet.
TEST(Histgm, NothingPositiveDrawsOnlyTheRules) {
    EXPECT_EQ(chart({0, 0}), (std::vector<std::string>{"", " Frequency      0    0", " -------------------------",
                                                       " -------------------------"}));
}

}  // namespace
}  // namespace ortolan
