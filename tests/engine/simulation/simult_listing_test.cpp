// Whole listings of small simulations whose every number follows by hand
// from the structure: capture probabilities of 1 and 0 make the data sets
// certain, whatever the random numbers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/simulation/simulation_deck.h"

namespace ortolan {
namespace {

using testing::blanks;
using testing::dashes;
using testing::SimulationDeck;
using testing::operator+;

std::string echo(const std::string& card) { return " Input---" + card + blanks(80 - static_cast<int>(card.size())); }

// A result page header as COPY moves it into the listing (trailing blanks
// dropped, an empty record a single blank; empty title and date).
std::vector<std::string> resultPageHeader(int page) {
    const std::string n = std::to_string(page);
    return {" ",
            std::string(page == 1 ? " " : "1") + "Mark-recapture population and density estimation program" +
                blanks(15) + "Page" + blanks(4 - static_cast<int>(n.size())) + n,
            blanks(34) + "Program version of 30 Dec 1991", " "};
}

// The page header and banner of the end of the run, written straight into
// the listing.
std::vector<std::string> endOfRun(int page) {
    const std::string n = std::to_string(page);
    return {"",
            "1Mark-recapture population and density estimation program" + blanks(15) + "Page" +
                blanks(4 - static_cast<int>(n.size())) + n,
            blanks(34) + "Program version of 30 Dec 1991" + blanks(4) + blanks(3) + blanks(10),
            blanks(81),
            "",
            "",
            "",
            "  S u c c e s s f u l   E x e c u t i o n"};
}

const std::vector<std::string> kBetaNote = {
    " Task simulate now allows any capture probability to be",
    " specified as a beta distribution.  beta(alpha,beta,lbnd,ubnd)",
    " in place of a single value on the specification cards",
    " indicates that a beta distribution with parameters alpha",
    " and beta in the range lbnd - ubnd is desired.",
    " For example, beta(1.5,2.5,0.15,0.35) means probabilities",
    " will be generated from a beta distribution with alpha=1.5,",
    " beta=2.5, in the range 0.15 - 0.35 .",
    " Probabilities on the heterogeneity, behavior, and time cards",
    " can be generated from beta distributions.  Two additional",
    " parameters on the task simulate card were also implemented.",
    " 'time varying' indicates that heterogeneity and behavior",
    " probabilities generated from a beta distribution will change",
    " on each capture occasion.  'animal varying' indicates that",
    " probabilities on the time card generated from a beta distrib-",
    " tion will vary by animal on each capture occasion.",
};

std::vector<std::string> heading(const std::string& label, int seed, int nrep, int t, int N,
                                 const std::string& estimator) {
    const auto I = [](int v, int w) {
        const std::string s = std::to_string(v);
        return blanks(w - static_cast<int>(s.size())) + s;
    };
    return std::vector<std::string>{
               " ",
               " Data simulation procedure. See field procedures in Monograph for details.",
               label.empty() ? " " : " " + label,
               " ",
               " Profile Intervals         F",
               " ",
               " Random seed is " + I(seed, 12),
               " ",
               " ",
               " ",
               " Number of replications " + I(nrep, 4),
               " ",
               " Number of occasions    " + I(t, 4),
               " ",
               " Number in populations  " + I(N, 4),
               " ",
               " Estimator simulated   " + estimator,
               " ",
               " Time varying              F",
               " ",
               " Animal varying            F",
               " ",
               " ",
           } +
           kBetaNote;
}

std::vector<std::string> groupTableTop(const std::string& title) {
    return {" ",
            " ",
            " ",
            " " + title,
            " ",
            " ",
            "  Number of" + blanks(20) + "Lower    Upper" + blanks(12) + "Standard",
            "   Animals   Alpha     Beta    Bound    Bound     Mean   Deviation   Mode",
            "  " + dashes(9) + " " + dashes(7) + "  " + dashes(7) + "  " + dashes(7) + "  " + dashes(7) + "  " +
                dashes(7) + "  " + dashes(9) + "  " + dashes(7)};
}

std::vector<std::string> timeTableTop() {
    return {" ",
            " ",
            " ",
            " Time variation structure",
            " ",
            " ",
            " " + blanks(30) + "Lower    Upper" + blanks(12) + "Standard",
            "  Occasion   Alpha     Beta    Bound    Bound     Mean   Deviation    Mode",
            "  " + dashes(8) + "  " + dashes(6) + "   " + dashes(7) + "   " + dashes(5) + "    " + dashes(5) + "    " +
                dashes(5) + "   " + dashes(9) + "   " + dashes(6)};
}

const std::string kOneRecord = "    1.000    1.000    1.000    1.000    1.000     0.000     1.000";
const std::string kZeroRecord = "    1.000    1.000    0.000    0.000    0.000     0.000     0.000";

std::vector<std::string> resultsTop(const std::string& label) {
    return {" ",
            " Data simulation procedure. See field procedures in Monograph for details.",
            label.empty() ? " " : " " + label,
            " ",
            " ",
            " " + blanks(20) + "M o d e l   S e l e c t i o n   R e s u l t s",
            " ",
            " " + blanks(34) + "Point Estimates",
            " " + blanks(62) + "Lower" + blanks(7) + "Upper",
            " " + blanks(8) + "Times   Percent" + blanks(13) + "Average    Standard  Confidence  Confidence",
            "  Model Selected Selected  Failures  Estimate  Deviation       Bound       Bound",
            "  " + dashes(5) + " " + dashes(8) + " " + dashes(8) + "  " + dashes(8) + "  " + dashes(8) + "  " +
                dashes(9) + "  " + dashes(10) + "  " + dashes(10)};
}

const std::vector<std::string> kIntervalTop = {
    " ",
    " ",
    " " + blanks(24) + "Interval Estimate Lengths",
    " ",
    " " + blanks(36) + "Average" + blanks(19) + "Lower" + blanks(7) + "Upper",
    " " + blanks(16) + "Percent" + blanks(12) + "Interval    Standard  Confidence  Confidence",
    " Model Coverage Coverage  Failures    Length   Deviation       Bound       Bound",
    " " + dashes(5) + " " + dashes(8) + " " + dashes(8) + "  " + dashes(8) + "  " + dashes(8) + "   " + dashes(9) +
        "  " + dashes(10) + "  " + dashes(10)};

const std::string kZeroRow = "     0      0.00        0        0.00       0.000        0.00        0.00";

// Chao's M(h) estimator on 5 animals over 3 occasions: animals 1..3 caught
// with probability 1, animals 4 and 5 with probability 0, two
// replications. Every replication has f(3) = 3 and f(1) = f(2) = 0, so the
// estimate is M(t+1) = 3 with standard error 0; f0 = 0 makes the interval
// 3 to 3, of length 0, which misses N = 5. Tallies: M(h) 2 estimates of 3
// (mean 3, SD 0, bounds 3 -+ 12.706 * 0), lengths all 0, coverage 0 of 2.
// The seed is missing: message 12 with the default. Budget: heterogeneity
// 2 + 7 of 17 lines, behaviour 1 + 7 of 8, the time table (3 + 7) starts
// page 2.
//
// The whole listing was checked by hand against the layouts.
TEST(SimultListing, ChaoMhOnCertainData) {
    SimulationDeck deck(
        "task simulate population=5 occasions=3 replications=2 mh-c\n"
        "data='Sim A'\n"
        "heterogeneity= 3 1.0 2 0.0\n");
    const std::vector<std::string> expected =
        std::vector<std::string>{
            "",
            echo("task simulate population=5 occasions=3 replications=2 mh-c"),
            " **  Warning  ** seed=  0.123457E+07 assumed.",
            "",
            echo("data='Sim A'"),
            "",
            echo("heterogeneity= 3 1.0 2 0.0"),
        } +
        resultPageHeader(1) + heading("Sim A", 1234567, 2, 3, 5, "Mh-Chao") + groupTableTop("Heterogeneity structure") +
        std::vector<std::string>{"        3" + kOneRecord, "        2" + kZeroRecord} +
        groupTableTop("Behavior structure") + std::vector<std::string>{"        5" + kOneRecord} + resultPageHeader(2) +
        timeTableTop() +
        std::vector<std::string>{"        1" + kOneRecord, "        2" + kOneRecord, "        3" + kOneRecord} +
        resultPageHeader(3) + resultsTop("Sim A") +
        std::vector<std::string>{
            "  M(o) " + kZeroRow,
            "  M(h)      2    100.00        0        3.00       0.000        3.00        3.00",
            "  M(b) " + kZeroRow,
            "  M(bh)" + kZeroRow,
            "  M(t) " + kZeroRow,
            "  M(th)" + kZeroRow,
            "  M(tb)" + kZeroRow,
            " M(tbh)" + kZeroRow,
            "  Total     2                           3.00       0.000        3.00        3.00",
        } +
        kIntervalTop +
        std::vector<std::string>{
            "  M(o) " + kZeroRow, "  M(h) " + kZeroRow, "  M(b) " + kZeroRow,
            "  M(bh)" + kZeroRow, "  M(t) " + kZeroRow, "  M(th)" + kZeroRow,
            "  M(tb)" + kZeroRow, " M(tbh)" + kZeroRow, "  Total     0      0.00",
        } +
        endOfRun(4);
    const std::vector<std::string> listing = deck.run();
    ASSERT_EQ(listing.size(), expected.size());
    for (size_t k = 0; k < listing.size(); ++k) EXPECT_EQ(listing[k], expected[k]) << "line " << k + 1;
}

// The Appropriate procedure on 4 animals that are never caught, three
// replications. Each replication's closure test finds no animals and its
// model selection no recaptures; both say so although PRINT is false, and
// M(tbh) is assumed. The test probabilities are never set, so each test
// tallies the engine's 0 from start-up: every test rejects at every level
// (proportions 1.00). M(tbh) is selected 3 times; no model has an estimate,
// so both totals have nothing to divide by and print 0.
//
// The listing from the end of the structure tables was checked by hand
// against the layouts.
TEST(SimultListing, AppropriateProcedureOnAnimalsNeverCaught) {
    SimulationDeck deck(
        "task simulate population=4 occasions=3 replications=3 seed=99\n"
        "heterogeneity= 4 0.0\n");
    const std::vector<std::string> replicate = {
        " ", " ",
        " ", " No animals were captured.  Analysis stopped.",
        " ", "  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed."};
    const std::string tests[8] = {"    M(o)    vs.    M(h) ", "    M(o)    vs.    M(b) ", "    M(o)    vs.    M(t) ",
                                  "    M(h)  vs. not  M(h) ", "    M(b)  vs. not  M(b) ", "    M(t)  vs. not  M(t) ",
                                  "    M(h)  vs. not  M(bh)", "          closure       "};
    std::vector<std::string> expected =
        std::vector<std::string>{"        3" + kOneRecord} + replicate + replicate + replicate + resultPageHeader(3) +
        resultsTop("") +
        std::vector<std::string>{
            "  M(o) " + kZeroRow,
            "  M(h) " + kZeroRow,
            "  M(b) " + kZeroRow,
            "  M(bh)" + kZeroRow,
            "  M(t) " + kZeroRow,
            "  M(th)" + kZeroRow,
            "  M(tb)" + kZeroRow,
            " M(tbh)     3    100.00        0        0.00       0.000        0.00        0.00",
            "  Total     0                           0.00       0.000        0.00        0.00",
        } +
        kIntervalTop +
        std::vector<std::string>{
            "  M(o) " + kZeroRow,
            "  M(h) " + kZeroRow,
            "  M(b) " + kZeroRow,
            "  M(bh)" + kZeroRow,
            "  M(t) " + kZeroRow,
            "  M(th)" + kZeroRow,
            "  M(tb)" + kZeroRow,
            " M(tbh)" + kZeroRow,
            "  Total     0      0.00",
            " ",
            " ",
            " ",
            " " + blanks(9) + "T e s t   S i z e   R e s u l t s",
            " ",
            " ",
            " ",
            " " + blanks(10) + "Test" + blanks(13) + "0.01    0.05    0.10",
            " " + dashes(23) + "  " + dashes(6) + "  " + dashes(6) + "  " + dashes(6),
        };
    for (const std::string& t : tests) expected.push_back(t + "    1.00    1.00    1.00");
    expected = expected + endOfRun(4);

    const std::vector<std::string> listing = deck.run();
    ASSERT_GE(listing.size(), expected.size());
    const std::vector<std::string> tail(listing.end() - static_cast<std::ptrdiff_t>(expected.size()), listing.end());
    for (size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(tail[k], expected[k]) << "line " << k + 1 << " of the tail";
    EXPECT_EQ(deck.engine.MODSEL, 8);
}

}  // namespace
}  // namespace ortolan
