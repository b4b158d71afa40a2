#include "engine/simulation/structure_print.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/simulation/task_card.h"

namespace ortolan {
namespace {

std::vector<std::string> printed(const SimulationControl& sc) {
    MemoryResultWriter out;
    printSimulationStructure(sc, makeTitle(""), out);
    return out.lines();
}

SimulationControl withGroups(int32_t NHG, int32_t NBG, int32_t t) {
    SimulationControl sc;
    sc.N = 100;
    sc.t = t;
    setDefaultStructure(sc);
    sc.NHG = NHG;
    sc.NBG = NBG;
    return sc;
}

// A table row: a blank, the count in I7, alpha, beta, L, U and the mean in
// F9.3, a blank, the deviation in F9.3, a blank, the mode in F9.3. Beta
// (1.5, 2.5) on [0.15, 0.35] has mean 0.225, deviation 0.043 and mode 0.200
// (hand calculation; see BetaMoments); a fixed probability 0.4 has mean 0.4,
// deviation 0 and mode 0.4.
TEST(StructurePrint, TableRows) {
    SimulationControl sc = withGroups(2, 1, 2);
    sc.NH(1) = 60;
    sc.NH(2) = 40;
    sc.HPAR(1) = {1.5f, 2.5f, 0.15f, 0.35f};
    sc.HPAR(2) = {1.0f, 1.0f, 0.4f, 0.4f};
    sc.TPAR(2) = {2.0f, 3.0f, 0.2f, 0.2f};
    const std::vector<std::string> lines = printed(sc);
    const auto after = [&](const std::string& title, size_t k) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == " " + title) return lines[i + 6 + k];  // title, 2 blank lines, 3 heading lines
        }
        return std::string("(no table)");
    };
    EXPECT_EQ(after("Heterogeneity structure", 0),
              "       60    1.500    2.500    0.150    0.350    0.225     0.043     0.200");
    EXPECT_EQ(after("Heterogeneity structure", 1),
              "       40    1.000    1.000    0.400    0.400    0.400     0.000     0.400");
    EXPECT_EQ(after("Time variation structure", 1),
              "        2    2.000    3.000    0.200    0.200    0.200     0.000     0.200");
}

// The page budget: 17 lines after the heading, 55 on a new page, each table
// taking its rows + 7; a table that does not fit starts a new page.
TEST(StructurePrint, TablesMoveToANewPageWhenTheyDoNotFit) {
    struct Case {
        int32_t NHG, NBG, t;
        std::vector<std::string> order;
    };
    const std::string H = " Heterogeneity structure", B = " Behavior structure", T = " Time variation structure";
    const std::vector<Case> cases = {
        {1, 1, 7, {H, B, "<page>", T}},     // 8 of 17, 8 of 9, 14 > 1
        {2, 1, 1, {H, B, "<page>", T}},     // 9, 8 of 8, 8 > 0
        {10, 1, 2, {H, "<page>", B, T}},    // 17 of 17, 8 > 0, 9 of 47
        {5, 1, 3, {H, "<page>", B, T}},     // 12, 8 > 5, 10 of 47
        {10, 10, 31, {H, "<page>", B, T}},  // 17, 17 > 0, 38 of 38
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = printed(withGroups(c.NHG, c.NBG, c.t));
        std::vector<std::string> order;
        for (size_t k = 1; k < lines.size(); ++k) {
            if (lines[k] == "<page>" || lines[k] == H || lines[k] == B || lines[k] == T) order.push_back(lines[k]);
        }
        EXPECT_EQ(order, c.order) << c.NHG << " " << c.NBG << " " << c.t;
        EXPECT_EQ(lines.front(), "<page>");
    }
}

}  // namespace
}  // namespace ortolan
