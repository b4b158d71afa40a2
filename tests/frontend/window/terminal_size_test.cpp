// What a terminal too small for the 80 x 25 screen shows instead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/terminal_size.h"

namespace ortolan::window {
namespace {

TEST(TerminalSize, TooSmallBelowEightyByTwentyFive) {
    struct Case {
        int columns, rows;
        bool too_small;
    };
    for (const Case& c : {Case{80, 25, false}, Case{120, 40, false}, Case{79, 25, true}, Case{80, 24, true},
                          Case{60, 20, true}, Case{0, 0, true}})
        EXPECT_EQ(too_small(c.columns, c.rows), c.too_small) << c.columns << " x " << c.rows;
}

TEST(TerminalSize, TheMessageIsWrappedToTheTerminal) {
    // 58 columns, and " 60" would make 61.
    EXPECT_EQ(too_small_message(60, 20), (std::vector<std::string>{
                                             "2ortolan needs a terminal of at least 80 x 25; this one is",
                                             "60 x 20. Enlarge it to go on, or press Ctrl+C to leave.",
                                         }));
    // Narrow: words longer than the width are cut; no more lines than rows.
    const std::vector<std::string> narrow = too_small_message(6, 3);
    EXPECT_EQ(narrow, (std::vector<std::string>{"2ortol", "an", "needs"}));
    EXPECT_TRUE(too_small_message(0, 10).empty());
}

}  // namespace
}  // namespace ortolan::window
