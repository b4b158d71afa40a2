// Splitting a child's output into lines as it arrives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/output_lines.h"

namespace ortolan::app::testing {
namespace {

std::vector<std::string> split(const std::vector<std::string>& pieces) {
    std::vector<std::string> lines;
    OutputLines output([&lines](std::string_view line) { lines.emplace_back(line); });
    for (const std::string& piece : pieces) output.feed(piece);
    output.finish();
    return lines;
}

TEST(OutputLines, PiecesOfAnySizeBecomeLines) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::vector<std::string> pieces;
        Lines lines;
    };
    const std::string limit(OutputLines::MAX_LINE_BYTES, 'x');
    const std::vector<Case> cases = {
        {{"Ortolan normal end.\n"}, {"Ortolan normal end."}},
        {{"Ort", "olan ab", "ort.\nnext"}, {"Ortolan abort.", "next"}},  // the last line had no line feed
        {{"dos\r\n", "\n"}, {"dos", ""}},
        {{""}, {}},
        {{limit + "\n"}, {limit}},  // cut at the limit, no empty line after it
        {{limit + "yz\n"}, {limit, "yz"}},
        {{limit, limit}, {limit, limit}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.pieces), c.lines) << c.pieces.front().substr(0, 20);
}

}  // namespace
}  // namespace ortolan::app::testing
