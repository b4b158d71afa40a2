/*
 * Checks the column-based text helpers: finding a key, finding the first character outside a set,
 * and copying a range. Columns count from 1 and both ends of a range are included; the two
 * searches answer 0 when they find nothing.
 */
#include "engine/core/text_search.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// The whole key must lie within the range, and the answer is a column of the text, not of the
// range: abc in columns 2 to 6 of abcabc gives 4.
TEST(TextSearch, MindexFindsFirstColumnWithinRange) {
    struct Case {
        std::string str;
        int i1, i2;
        std::string key;
        int expected;
    };
    const Case cases[] = {
        {"task read captures", 1, 18, "task", 1},
        {"task read captures", 1, 18, "captures", 11},
        {"task read captures", 2, 18, "task", 0},        // starts before the range
        {"task read captures", 1, 17, "captures", 0},    // would end after the range
        {"task read captures", 11, 18, "captures", 11},  // exactly fits
        {"abcabc", 2, 6, "abc", 4},
        {"ab", 1, 2, "abc", 0},     // range shorter than the key
        {"TASK", 1, 4, "task", 0},  // case-sensitive
        {"x'y", 1, 3, "'", 2},
        {"abc", 1, 99, "c", 3},  // range beyond the text is clipped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MINDEX(c.str, c.i1, c.i2, c.key), c.expected) << c.str << " / " << c.key;
    }
}

// In the first case columns 1 to 5 hold only blanks, the comma and the ampersand, so the digit in
// column 6 is the answer.
TEST(TextSearch, VerifyFindsFirstColumnOutsideSet) {
    EXPECT_EQ(VERIFY("  ,& 12", 1, 7, " ,&"), 6);
    EXPECT_EQ(VERIFY("   ", 1, 3, " ,&"), 0);
    EXPECT_EQ(VERIFY("1.5e3x", 1, 6, "1234567890+-de."), 6);
    EXPECT_EQ(VERIFY("1.5e3x", 1, 5, "1234567890+-de."), 0);
    EXPECT_EQ(VERIFY("abc", 3, 2, "x"), 0);  // empty range
}

TEST(TextSearch, StrsetCopiesAndStopsWhenTargetIsFull) {
    std::array<char, 4> dst{'.', '.', '.', '.'};
    STRSET("hello", 2, 3, dst);
    EXPECT_EQ(std::string(dst.begin(), dst.end()), "el..");  // rest left as it was
    STRSET("hello", 1, 5, dst);
    EXPECT_EQ(std::string(dst.begin(), dst.end()), "hell");
    std::array<char, 2> untouched{'x', 'y'};
    // The range ends before it begins, so nothing is copied.
    STRSET("hello", 3, 2, untouched);
    EXPECT_EQ(std::string(untouched.begin(), untouched.end()), "xy");
}

}  // namespace
}  // namespace ortolan
