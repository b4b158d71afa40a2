#include "engine/simulation/capture_matrix.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

CaptureStore storeOf(const std::vector<std::string>& rows, std::string_view label) {
    CaptureStore store;
    store.NANIM = static_cast<int32_t>(rows.size());
    store.NOCC = static_cast<int32_t>(rows.front().size());
    store.DATLBL = makeTitle(label);
    for (int32_t i = 1; i <= store.NANIM; ++i) {
        for (int32_t j = 1; j <= store.NOCC; ++j) {
            const float v = rows[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)] == '1' ? 1.0f : 0.0f;
            store.XCAP((i - 1) * store.NOCC + j) = v;
            store.YCAP((i - 1) * store.NOCC + j) = v;
        }
    }
    return store;
}

std::vector<std::string> printed(const CaptureStore& store) {
    MemoryResultWriter out;
    printCaptureMatrix(store, out);
    return out.lines();
}

std::string label(std::string_view text) {
    const Title title = makeTitle(text);
    return " " + std::string(title.begin(), title.end());
}

// Checked by hand against the layout: the page heading (a blank line, the
// procedure line, the label in 80 columns, a blank line, "x-matrix", a
// blank line, 8 blanks and the occasions in I3), a rule of 4 t + 8 = 16
// hyphens, and one row per animal: I5, 3 blanks, 1 or 0 in I3 each.
TEST(CaptureMatrix, WholePageOfASmallMatrix) {
    const std::vector<std::string> expected = {
        "<page>",
        "",
        " Data simulation procedure. See field procedures section of the Monograph for details.",
        label("Matrix test"),
        "",
        " x-matrix",
        "",
        "           1  2",
        " ----------------",
        "     1     1  0",
        "     2     0  0",
        "     3     1  1",
    };
    EXPECT_EQ(printed(storeOf({"10", "00", "11"}, "Matrix test")), expected);
}

// Fifty animals to a page: the 51st starts a new page with the heading.
TEST(CaptureMatrix, FiftyAnimalsToAPage) {
    const std::vector<std::string> lines = printed(storeOf(std::vector<std::string>(51, "1"), ""));
    std::vector<size_t> pages;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == "<page>") pages.push_back(k);
    }
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], pages[0] + 9 + 50) << "heading of 9 records, then 50 rows";
    EXPECT_EQ(lines[pages[1] - 1], "    50     1");
    EXPECT_EQ(lines.back(), "    51     1");
}

// Thirty-one occasions: occasions 1..30 on the first number line, the 31st on
// a further line after a blank line, "x-matrix" and a blank line; the rule of
// 4 * 31 + 8 = 132 hyphens runs to a second line of 2.
TEST(CaptureMatrix, ThirtyOneOccasions) {
    const std::vector<std::string> lines = printed(storeOf({std::string(31, '1')}, ""));
    std::string first = " " + std::string(8, ' ');
    for (int j = 1; j <= 30; ++j) first += (j < 10 ? "  " : " ") + std::to_string(j);
    const std::vector<std::string> heading(lines.begin() + 4, lines.begin() + 14);
    const std::vector<std::string> expected = {
        "", " x-matrix", "", first, "", " x-matrix", "", "          31", " " + std::string(130, '-'), " --"};
    EXPECT_EQ(heading, expected);
    std::string row = "     1   ";
    for (int j = 1; j <= 31; ++j) row += "  1";
    EXPECT_EQ(lines.back(), row);
}

}  // namespace
}  // namespace ortolan
