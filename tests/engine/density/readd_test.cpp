#include "engine/density/readd.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "density_support.h"
#include "engine/core/title.h"

namespace ortolan {
namespace {

using testing::blanks;
using testing::DensityDeck;
using testing::Lines;

std::string echo(const std::string& card) { return " Input---" + testing::padded(card, 80); }

const std::string FOUR_GRIDS =
    "4 20 10\n"
    "66.0 0.06667 8.727e-4 120\n"
    "45.5 0.04444 3.879e-4 42.7 40\n"
    "40.2 0.03333 2.182e-4 20.5 19.2 20\n"
    "34.6 0.02667 1.396e-4 10.47 9.79 10.2 10\n";

// The whole listing of a "read density" task, checked by hand against the
// layouts: the card echo, then (copied from the result stream at the end,
// trailing blanks removed) the fit's page: header, starting values, grid
// rows (G9.3, G10.3, G9.3, covariances G9.3), iteration results, fitted
// table, estimates and test, then the last page header and the banner.
// The numbers of the fit are those of an independent minimisation (Python,
// standard library, Nelder-Mead; see DensitFit.CovariancesGivenDirectly):
// D = 18.78351 (4.759057), W = 27.42872 (11.42930), correlation -0.9371503,
// f = 65.464946, 47.160939, 39.038869, 34.496851, multiple correlation
// 0.9960834, z = 2.399860 with P(Z > z) = 0.008201. The count of
// evaluations and the digits reached belong to the minimiser's own path
// and are left open ('?').
TEST(ReadDensity, WholeListing) {
    const std::string task = "task read density conversion=10000 interval=15";
    DensityDeck deck(task + "\n" + FOUR_GRIDS, true);
    endRun(deck.engine);
    const Lines page = {
        " ",
        "1Mark-recapture population and density estimation program" + blanks(15) + "Page   2",
        blanks(34) + "Program version of 30 Dec 1991",
        " ",
        " ",
        " Joint estimation of density and boundary strip width from capture data.",
        blanks(5) + "See this section of the Monograph for details.",
        " ",
        " ",
        " ",
        blanks(11) + "Starting values for density estimation--",
        blanks(11) + "Number of grids" + blanks(24) + " 4",
        blanks(11) + "Trap interval" + blanks(18) + "     15.00",
        blanks(11) + "Units conversion" + blanks(15) + "  10000.00",
        blanks(11) + "Initial density estimate" + blanks(7) + "   20.0000",
        blanks(11) + "Initial strip width estimate   " + "   10.0000",
        " ",
        " Grid  Naive    Perimeter/     pi/area      Starting covariance matrix",
        "      Density   area",
        "   i    y(i)        a(i)        b(i)",
        " ",
        "   1    66.0        0.667E-01   0.873E-03   120.",
        "   2    45.5        0.444E-01   0.388E-03   42.7     40.0",
        "   3    40.2        0.333E-01   0.218E-03   20.5     19.2     20.0",
        "   4    34.6        0.267E-01   0.140E-03   10.5     9.79     10.2     10.0",
        " ",
        " ",
        " ",
        " Results of iterations",
        blanks(5) + "Function evaluations required" + blanks(20) + "????",
        blanks(5) + "Estimated significant digits of parameter values " + "????",
        " ",
        " ",
        " ",
        " ",
        blanks(11) + "Fitted model compared to the data",
        blanks(11) + "grid(i)     y(i)      f(i)",
        blanks(11) + "    1      66.000      65.465",
        blanks(11) + "    2      45.500      47.161",
        blanks(11) + "    3      40.200      39.039",
        blanks(11) + "    4      34.600      34.497",
        " ",
        " Multiple correlation coefficient is 0.99608",
        " ",
        " Estimated density=        18.784    4.7591   = its standard error",
        " Estimated strip width=    27.429   11.4293   = its standard error",
        " Correlation of estimators   -0.9372",
        " ",
        " Test of estimated strip width greater than zero.",
        " z-value =  2.3999  probability of larger value =  0.0082",
    };
    Lines expected = {"", echo(task),
                      "", echo("4 20 10"),
                      "", echo("66.0 0.06667 8.727e-4 120"),
                      "", echo("45.5 0.04444 3.879e-4 42.7 40"),
                      "", echo("40.2 0.03333 2.182e-4 20.5 19.2 20"),
                      "", echo("34.6 0.02667 1.396e-4 10.47 9.79 10.2 10")};
    Lines listing = deck.listing();
    // The first page header, the run's own, is not part of the task.
    ASSERT_GT(listing.size(), 4u);
    listing.erase(listing.begin(), listing.begin() + 4);
    ASSERT_GT(listing.size(), expected.size() + page.size());
    const Lines echoed(listing.begin(), listing.begin() + static_cast<long>(expected.size()));
    EXPECT_EQ(echoed, expected);
    const Lines results(listing.begin() + static_cast<long>(expected.size()),
                        listing.begin() + static_cast<long>(expected.size() + page.size()));
    testing::expectRecordsMatch(results, page, 1e-4);
    const Lines end(listing.end() - 8, listing.end());
    EXPECT_EQ(end[1], "1Mark-recapture population and density estimation program" + blanks(15) + "Page   3");
    EXPECT_EQ(end[7], "  S u c c e s s f u l   E x e c u t i o n");
}

TEST(ReadDensity, ParametersAndGridCounts) {
    {
        // Defaults with message 12 for both parameters.
        DensityDeck deck("task read density\n" + FOUR_GRIDS);
        const Lines l = deck.listing();
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l[2], " **  Warning  ** conversion=   10000.0     assumed.");
        EXPECT_EQ(l[3], " **  Warning  ** interval=   15.0000     assumed.");
        const Lines r = deck.results();
        EXPECT_EQ(testing::countOf(r, blanks(11) + "Trap interval" + blanks(18) + "     15.00"), 1u);
    }
    {
        // Other units are printed as given (the fit itself is in the data's units).
        DensityDeck deck("task read density conversion=100 interval=7.5\n" + FOUR_GRIDS);
        const Lines r = deck.results();
        EXPECT_EQ(testing::countOf(r, blanks(11) + "Trap interval" + blanks(18) + "      7.50"), 1u);
        EXPECT_EQ(testing::countOf(r, blanks(11) + "Units conversion" + blanks(15) + "    100.00"), 1u);
    }
    {
        // One grid is accepted and fitted (the strip width is then not
        // identified: MINV warns about row 2 of the information matrix).
        DensityDeck deck("task read density conversion=1 interval=1\n1 20 10\n66.0 0.06667 8.727e-4 120\n");
        const Lines r = deck.results();
        EXPECT_EQ(testing::countOf(r, blanks(11) + "Number of grids" + blanks(24) + " 1"), 1u);
        EXPECT_EQ(testing::countOf(r, " Results of iterations"), 1u);
    }
    for (const char* count : {"5 20 10", "4.5e12 20 10", "0 20 10", "-2 20 10"}) {
        // Five grids or more: message 5; none or fewer: message 4. No fit,
        // and the grid cards that follow go to the main loop.
        DensityDeck deck(std::string("task read density conversion=1 interval=1\n") + count + "\n1 2 3 4\n");
        const Lines l = deck.listing();
        const bool tooMany = count[0] == '5' || count[0] == '4';
        const std::string message = tooMany ? " ***  ERROR  *** Program dimensions exceeded.  see users manual."
                                            : " ***  ERROR  *** Parameters on above card incorrectly specified.";
        ASSERT_GE(l.size(), 6u) << count;
        EXPECT_EQ(l[4], "") << count;
        EXPECT_EQ(l[5], message) << count;
        EXPECT_EQ(testing::countOf(l, " ***  ERROR  *** Parameters on above card incorrectly specified."),
                  tooMany ? 0u : 1u)
            << count;
        EXPECT_EQ(testing::countOf(l, " ***  ERROR  *** This card should have been a task card,"), 1u) << count;
        EXPECT_TRUE(deck.results().empty()) << count;
    }
}

// A data card with the wrong count of numbers gets message 4 and its
// numbers are used as far as they go; the missing ones keep what the
// previous card left: here grid 2 lacks cov(2,2), whose place (number 5)
// holds nothing yet, so its variance is 0 and the fit stops.
TEST(ReadDensity, ShortDataCards) {
    DensityDeck deck(
        "task read density conversion=1 interval=1\n"
        "2 20\n"
        "66.0 0.06667 8.727e-4 120\n"
        "45.5 0.04444 3.879e-4 42.7\n");
    const Lines l = deck.listing();
    EXPECT_EQ(testing::countOf(l, " ***  ERROR  *** Parameters on above card incorrectly specified."), 2u);
    const Lines r = deck.results();
    // The starting strip width was missing too: it keeps 0 from the start.
    EXPECT_EQ(testing::countOf(r, blanks(11) + "Initial strip width estimate   " + "    0.0000"), 1u);
    EXPECT_EQ(testing::countOf(r, "   2    45.5        0.444E-01   0.388E-03   42.7     0.00    "), 1u);
    ASSERT_GE(r.size(), 1u);
    EXPECT_EQ(r.back(), " Zero variance for a grid.  Analysis discontinued.");
}

// All naive densities equal: no variation to correlate, and the multiple
// correlation is printed as 0 (Syy = 0).
TEST(ReadDensity, EqualDensitiesGiveNoMultipleCorrelation) {
    DensityDeck deck(
        "task read density conversion=1 interval=1\n"
        "2 20 10\n"
        "40.0 0.06667 8.727e-4 120\n"
        "40.0 0.04444 3.879e-4 10 40\n");
    EXPECT_EQ(testing::countOf(deck.results(), " Multiple correlation coefficient is 0.00000"), 1u);
}

}  // namespace
}  // namespace ortolan
