#include "engine/density/denest.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture_deck.h"
#include "density_support.h"
#include "engine/data/engine.h"
#include "engine/density/denwrk.h"
#include "engine/density/grid_card.h"

namespace ortolan {
namespace {

using testing::blanks;
using testing::countOf;
using testing::DensityDeck;
using testing::Lines;

std::string echo(const std::string& card) { return " Input---" + testing::padded(card, 80); }

const std::string CHAO_HEADING = " Population estimate under individual heterogeneity in capture probabilities. ";
const std::string FIT_HEADING = " Joint estimation of density and boundary strip width from capture data.";

// The listing records from the echo of `card` on.
Lines listingFrom(const Lines& listing, const std::string& card) {
    for (size_t i = 0; i < listing.size(); ++i) {
        if (listing[i] == echo(card)) return Lines(listing.begin() + static_cast<long>(i) - 1, listing.end());
    }
    ADD_FAILURE() << "no echo of " << card;
    return {};
}

// The title printed under each estimator heading, in order.
Lines estimatorTitles(const Lines& results, const std::string& heading) {
    Lines titles;
    for (size_t i = 0; i + 2 < results.size(); ++i) {
        if (results[i] == heading) titles.push_back(results[i + 2]);
    }
    return titles;
}

// The whole listing of a density task, checked by hand against the
// layouts. Chao's M(h) estimator on the data of captureDeck() gives, by
// N = M + f1^2 / (2 f2) rounded and var = f2 (r^4/4 + r^3 + r^2/2), r =
// f1/f2: x=1-4 y=1-4 N = 14 (SE 3.657719), x=1-8 y=1-8 46 (6.335355),
// x=1-12 y=1-12 92 (9.759986); the grid x=11-12 y=11-12 has f(2) = 0 and
// variance 0 and is left out; the card x=3 y=1-4 has a one-column x list
// and gets message 4. Naive densities N 10000 / (sides x 15^2): 69.135802,
// 41.723356, 33.792470, standard errors 18.062809, 5.746353, 3.584935.
// Reference for what follows: an independent computation (Python, standard
// library) of the start (W0 = 2.8206873, D0 = 41.312256), of the starting
// covariances from the overlap of the widened grids (21.7447, 5.70307,
// 8.66044), and a direct Nelder-Mead minimisation of the weighted sum of
// squares with those covariances rebuilt at every W: D = 23.22182
// (5.330089), W = 17.54979 (9.067176), correlation -0.9004528, f =
// 70.543401, 40.785119, 33.926854, multiple correlation 0.999263, z =
// 1.935530 with P(Z > z) = 0.026463, covariances at W 33.9285, 10.3761,
// 10.0985. The estimator pages themselves belong to the estimator; here
// only their headings and titles are checked. The evaluation count and the
// digits reached belong to the minimiser's own path ('?').
TEST(DensityEstimate, WholeListing) {
    const std::string task = "task density estimate mh-chao";
    const Lines cards = {"x=1-4 y=1-4",     "x=3 y=1-4",     "x=1-8 y=1-8",
                         "x=11-12 y=11-12", "x=1-12 y=1-12", "end of grid definition"};
    std::string deck = testing::captureDeck() + task + "\n";
    for (const auto& c : cards) deck += c + "\n";
    DensityDeck run(deck);

    const Lines expectedListing = {
        "",
        echo(task),
        " **  Warning  ** conversion=   10000.0     assumed.",
        " **  Warning  ** interval=   15.0000     assumed.",
        "",
        echo(cards[0]),
        "",
        echo(cards[1]),
        "",
        " ***  ERROR  *** Parameters on above card incorrectly specified.",
        blanks(18) + "Scanning for a new task card.",
        "",
        echo(cards[2]),
        "",
        echo(cards[3]),
        "",
        echo(cards[4]),
        "",
        echo(cards[5]),
        " **  Warning  ** density=   41.3123     assumed.",
        " **  Warning  ** strip=   2.82069     assumed.",
    };
    testing::expectRecordsMatch(listingFrom(run.listing(), task), expectedListing, 1e-5);

    const Lines r = run.results();
    EXPECT_EQ(estimatorTitles(r, CHAO_HEADING),
              (Lines{testing::padded(" x=1-4 y=1-4", 81), testing::padded(" x=1-8 y=1-8", 81),
                     testing::padded(" x=11-12 y=11-12", 81), testing::padded(" x=1-12 y=1-12", 81)}));
    const Lines dropped = testing::recordsFrom(r, " Because of the zero variance of the population estimate,", 2);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[1], " this grid will not be used.");
    // Right after the page of the grid with no variance.
    const auto at = std::find(r.begin(), r.end(), dropped[0]);
    EXPECT_EQ(*(at - 1), "");
    EXPECT_EQ(*(at - 2), " Approximate 95 percent confidence interval         15 to         15");

    Lines page = testing::pageHeader(5);
    const Lines body = {
        "",
        FIT_HEADING,
        blanks(5) + "See this section of the Monograph for details.",
        " " + testing::padded(task, 80),
        "",
        "",
        blanks(11) + "Starting values for density estimation--",
        blanks(11) + "Number of grids" + blanks(24) + " 3",
        blanks(11) + "Trap interval" + blanks(18) + "     15.00",
        blanks(11) + "Units conversion" + blanks(15) + "  10000.00",
        blanks(11) + "Initial density estimate" + blanks(7) + "   41.3123",
        blanks(11) + "Initial strip width estimate   " + "    2.8207",
        "",
        " Grid  Naive    Perimeter/     pi/area      Starting covariance matrix",
        "      Density   area",
        "   i    y(i)        a(i)        b(i)",
        "",
        "   1    69.1        0.889E-01   0.155E-02   326.    ",
        "   2    41.7        0.381E-01   0.285E-03   21.7     33.0    ",
        "   3    33.8        0.242E-01   0.115E-03   5.70     8.66     12.9    ",
        "",
        "",
        "",
        " Results of iterations",
        blanks(5) + "Function evaluations required" + blanks(20) + "????",
        blanks(5) + "Estimated significant digits of parameter values " + "????",
        "",
        "",
        "",
        "",
        blanks(11) + "Fitted model compared to the data",
        blanks(11) + "grid(i)     y(i)      f(i)",
        blanks(11) + "    1      69.136      70.543",
        blanks(11) + "    2      41.723      40.785",
        blanks(11) + "    3      33.792      33.927",
        "",
        " Multiple correlation coefficient is 0.99926",
        "",
        " Estimated density=        23.222    5.3301   = its standard error",
        " Estimated strip width=    17.550    9.0672   = its standard error",
        " Correlation of estimators   -0.9005",
        "",
        " Test of estimated strip width greater than zero.",
        " z-value =  1.9355  probability of larger value =  0.0265",
        "",
        "",
        blanks(5) + "Final covariance matrix",
        "",
        "  326.3    ",
        "  33.93     33.02    ",
        "  10.38     10.10     12.85    ",
    };
    page.insert(page.end(), body.begin(), body.end());
    const auto first = std::find(r.begin(), r.end(), FIT_HEADING);
    ASSERT_NE(first, r.end());
    ASSERT_EQ(r.end() - first, static_cast<long>(body.size()) - 1);
    testing::expectRecordsMatch(Lines(first - 5, r.end()), page, 1e-4);
}

// Two estimator codes: two complete passes, each with its estimator pages
// for all grids and its own fit; the grid cards are echoed once.
TEST(DensityEstimate, OnePassPerEstimatorInCodeOrder) {
    DensityDeck run(testing::captureDeck() +
                    "task density estimate mh-chao mt-chao\n"
                    "x=1-4 y=1-4\n"
                    "x=1-8 y=1-8\n"
                    "x=1-12 y=1-12\n"
                    "end of grid definition\n");
    const Lines l = run.listing();
    EXPECT_EQ(countOf(l, echo("x=1-4 y=1-4")), 1u);
    EXPECT_EQ(countOf(l, echo("x=1-8 y=1-8")), 1u);
    EXPECT_EQ(countOf(l, " **  Warning  ** conversion=   10000.0     assumed."), 1u);
    EXPECT_EQ(countOf(l, " **  Warning  ** density=   41.3123     assumed."), 1u);  // pass of M(h) Chao

    const Lines r = run.results();
    const std::string mtChao = " Population estimate under time variation in capture probability.";
    const std::string grids3 = blanks(11) + "Number of grids" + blanks(24) + " 3";
    Lines order;
    for (const auto& line : r) {
        if (line == mtChao) order.push_back("M(t) Chao");
        if (line == CHAO_HEADING) order.push_back("M(h) Chao");
        if (line == FIT_HEADING) order.push_back("fit");
        if (line == grids3) order.push_back("3 grids");
    }
    EXPECT_EQ(order, (Lines{"M(t) Chao", "M(t) Chao", "M(t) Chao", "fit", "3 grids", "M(h) Chao", "M(h) Chao",
                            "M(h) Chao", "fit", "3 grids"}));
    EXPECT_EQ(estimatorTitles(r, mtChao)[0], testing::padded(" x=1-4 y=1-4", 81));
    EXPECT_EQ(countOf(r, " " + testing::padded("task density estimate mh-chao mt-chao", 80)), 2u);
}

// A later pass can end early: with the null estimator the grid x=11-12
// y=11-12 has no recaptures, hence no estimate, and is left out, so five
// grid cards give four grids; with the jackknife it has an estimate, and the
// fifth grid gives message 5, which ends the task. The task card that ended
// the list is then still the main loop's next card.
TEST(DensityEstimate, FifthGridInALaterPass) {
    DensityDeck run(testing::captureDeck() +
                    "task density estimate null jack\n"
                    "x=1-4 y=1-4\n"
                    "x=1-8 y=1-8\n"
                    "x=11-12 y=11-12\n"
                    "x=1-12 y=1-12\n"
                    "x=1-6 y=1-6\n"
                    "task read density conversion=1 interval=1\n"
                    "2 20 10\n"
                    "40.0 0.06667 8.727e-4 120\n"
                    "30.0 0.04444 3.879e-4 10 40\n");
    const Lines l = run.listing();
    EXPECT_EQ(countOf(l, " ***  ERROR  *** Program dimensions exceeded.  see users manual."), 1u);
    EXPECT_EQ(countOf(l, " ***  ERROR  *** This card should have been a task card,"), 0u);
    const Lines r = run.results();
    EXPECT_EQ(countOf(r, " Because of the zero variance of the population estimate,"), 1u);
    EXPECT_EQ(countOf(r, FIT_HEADING), 2u);  // the null estimator's fit and the read-density task's
    EXPECT_EQ(countOf(r, blanks(11) + "Number of grids" + blanks(24) + " 4"), 1u);
    EXPECT_EQ(countOf(r, blanks(11) + "Number of grids" + blanks(24) + " 2"), 1u);
    // The read-density task's page, with its blank title.
    const auto last = std::find(r.rbegin(), r.rend(), FIT_HEADING);
    ASSERT_GE(last - r.rbegin(), 2);
    EXPECT_EQ(*(last - 2), " " + blanks(80));
}

TEST(DensityEstimate, GridCards) {
    struct Case {
        std::string card;
        bool ok;
        float xlo, xhi, ylo, yhi;
        int32_t occasions;  // how many; all 5 without "occasions="
    };
    const Case cases[] = {
        {"x=2-8 y=1-5", true, 2, 8, 1, 5, 5},
        {"y=3,4,9 x=1-10/3", true, 1, 10, 3, 9, 5},  // only the ends count
        {"x=2-9/3 y=1-25", true, 2, 8, 1, 25, 5},
        {"x=1-5 y=1-5 occasions=2-4", true, 1, 5, 1, 5, 3},
        {"x=1-4,7a y=1-4", true, 1, 4, 1, 4, 5},  // the list as read before its error
        {"x=1 y=1-5", false, 0, 0, 0, 0, 0},      // a one-column grid
        {"y=1-5", false, 0, 0, 0, 0, 0},          // no x=
        {"x=1-5", false, 0, 0, 0, 0, 0},          // no y=
        {"x=5,3 y=1-4", false, 0, 0, 0, 0, 0},    // bounds reversed
        {"x=0-4 y=1-4", false, 0, 0, 0, 0, 0},    // not positive
        {"x=1-4 y=0-0", false, 0, 0, 0, 0, 0},
        {"x=1-5 y=1-5 occasions=1-9", false, 0, 0, 0, 0, 0},  // beyond the 5 occasions read
        {"x=1-5 y=1-5 occasions=0-3", false, 0, 0, 0, 0, 0},
        {"x=1-5 y=1-5 occasions=1-3x", false, 0, 0, 0, 0, 0},  // a list cut short
        {"x=1-5 y=1-5 occasions= 1", false, 0, 0, 0, 0, 0},    // an empty list
    };
    for (const Case& c : cases) {
        testing::TestSessionOf<Engine> test;
        Engine& e = test.session;
        e.captures.NOCC = 5;
        e.CARD = Card();
        std::copy(c.card.begin(), c.card.end(), e.CARD.text.begin());
        DenWork w;
        OccasionList list;
        EXPECT_EQ(readGridCard(e.CARD, e, w, 2, list), c.ok) << c.card;
        const Lines l = test.listingLines();
        const bool message4 = countOf(l, " ***  ERROR  *** Parameters on above card incorrectly specified.") == 1;
        EXPECT_EQ(message4, !c.ok) << c.card;
        if (!c.ok) continue;
        EXPECT_EQ(l.empty(), c.card.find("7a") == std::string::npos) << c.card;
        EXPECT_EQ(w.XLO(2), c.xlo) << c.card;
        EXPECT_EQ(w.XHI(2), c.xhi) << c.card;
        EXPECT_EQ(w.YLO(2), c.ylo) << c.card;
        EXPECT_EQ(w.YHI(2), c.yhi) << c.card;
        EXPECT_EQ(list.NSEL, c.occasions) << c.card;
        EXPECT_EQ(list.OCCLST(1), c.occasions == 3 ? 2 : 1) << c.card;
    }
}

// The ends of the grid list, and what the main loop sees next.
TEST(DensityEstimate, EndsOfTheGridList) {
    const std::string grids = "x=1-4 y=1-4\nx=1-8 y=1-8\n";
    {
        // "end of grid definition" is the task's own card; "title=" is left.
        DensityDeck run(testing::captureDeck() + "task density estimate mh-c\n" + grids +
                        "end of grid definition\ntitle='After'\n");
        EXPECT_EQ(countOf(run.listing(), " ***  ERROR  *** This card should have been a task card,"), 0u);
        EXPECT_EQ(std::string(run.engine.listing.TTLTXT.begin(), run.engine.listing.TTLTXT.begin() + 5), "After");
        EXPECT_EQ(countOf(run.results(), FIT_HEADING), 1u);
    }
    {
        // A title card ends the list and is left for the main loop.
        DensityDeck run(testing::captureDeck() + "task density estimate mh-c\n" + grids + "title='Next'\n");
        EXPECT_EQ(std::string(run.engine.listing.TTLTXT.begin(), run.engine.listing.TTLTXT.begin() + 4), "Next");
        EXPECT_EQ(countOf(run.results(), FIT_HEADING), 1u);
    }
    {
        // The end of the deck ends it as well.
        DensityDeck run(testing::captureDeck() + "task density estimate mh-c\n" + grids);
        EXPECT_EQ(countOf(run.results(), FIT_HEADING), 1u);
        EXPECT_TRUE(run.engine.io.EOF_);
    }
}

TEST(DensityEstimate, Messages) {
    const std::string grids = "x=1-4 y=1-4\nx=1-8 y=1-8\nend of grid definition\n";
    const std::string m9 = " ***  ERROR  *** Not enough grids specified for density estimation.";
    {
        // No capture histories: message 7; the grid cards go to the main loop.
        DensityDeck run("task density estimate mh-c\n" + grids);
        const Lines l = run.listing();
        EXPECT_EQ(l[3], " ***  ERROR  *** No captures have been read with task read captures.");
        EXPECT_EQ(countOf(l, " ***  ERROR  *** This card should have been a task card,"), 3u);
        EXPECT_TRUE(run.results().empty());
    }
    {
        // No estimator code: message 8; the grid cards are echoed, unused,
        // and a following task card is left for the main loop.
        DensityDeck run(testing::captureDeck() + "task density estimate\n" + grids +
                        "task read density conversion=1 interval=1\n2 20 10\n40 .06 .0008 120\n30 .04 .0004 10 40\n");
        const Lines l = listingFrom(run.listing(), "task density estimate");
        ASSERT_GE(l.size(), 13u);
        EXPECT_EQ(l[2], "");
        EXPECT_EQ(l[3], " ***  ERROR  *** Population estimator was not specified.");
        EXPECT_EQ(l[6], echo("x=1-4 y=1-4"));
        EXPECT_EQ(l[10], echo("end of grid definition"));
        EXPECT_EQ(l[12], echo("task read density conversion=1 interval=1"));
        EXPECT_EQ(countOf(run.results(), FIT_HEADING), 1u);  // the read-density task's only
    }
    {
        // Five grids: message 5, no fit; the rest of the list goes to the main loop.
        DensityDeck run(testing::captureDeck() +
                        "task density estimate mh-c\nx=1-4 y=1-4\nx=1-5 y=1-5\nx=1-6 y=1-6\nx=1-7 y=1-7\n"
                        "x=1-8 y=1-8\nx=1-9 y=1-9\nend of grid definition\n");
        const Lines l = run.listing();
        EXPECT_EQ(countOf(l, " ***  ERROR  *** Program dimensions exceeded.  see users manual."), 1u);
        EXPECT_EQ(countOf(l, " ***  ERROR  *** This card should have been a task card,"), 2u);
        EXPECT_EQ(countOf(run.results(), FIT_HEADING), 0u);
    }
    {
        // One usable grid (a grid with no animals and one with no variance
        // are left out): message 9, no fit.
        DensityDeck run(testing::captureDeck() +
                        "task density estimate mh-c\nx=1-4 y=1-4\nx=20-22 y=20-22\nx=11-12 y=11-12\n"
                        "end of grid definition\n");
        EXPECT_EQ(countOf(run.listing(), m9), 1u);
        const Lines r = run.results();
        EXPECT_EQ(countOf(r, " Because of the zero variance of the population estimate,"), 2u);
        EXPECT_EQ(countOf(r, FIT_HEADING), 0u);
    }
}

// Parameters of the task card: the units and the starting values, and the
// occasions of a grid, for which the statistics are left as formed for the
// last grid.
TEST(DensityEstimate, ParametersAndOccasions) {
    DensityDeck run(testing::captureDeck() +
                    "task density estimate mh-c conversion=1 interval=10 density=30 strip=5\n"
                    "x=1-8 y=1-8\n"
                    "x=1-4 y=1-4 occasions=1-3\n"
                    "end of grid definition\n");
    const Lines l =
        listingFrom(run.listing(), "task density estimate mh-c conversion=1 interval=10 density=30 strip=5");
    for (const auto& line : l) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
    const Lines r = run.results();
    EXPECT_EQ(countOf(r, blanks(11) + "Trap interval" + blanks(18) + "     10.00"), 1u);
    EXPECT_EQ(countOf(r, blanks(11) + "Units conversion" + blanks(15) + "      1.00"), 1u);
    EXPECT_EQ(countOf(r, blanks(11) + "Initial density estimate" + blanks(7) + "   30.0000"), 1u);
    EXPECT_EQ(countOf(r, blanks(11) + "Initial strip width estimate   " + "    5.0000"), 1u);
    // Grid 1: N = 46 (SE 6.335355) on 7 x 7 intervals of 10: y = 46 / 4900
    // = 0.00939; a = 2 (7 + 7) 10 / 4900 = 0.0571, b = pi / 4900 = 0.000641;
    // var(y) = (6.335355 / 4900)^2 = 1.672E-06.
    EXPECT_EQ(countOf(r, "   1   0.939E-02    0.571E-01   0.641E-03  0.167E-05"), 1u);
    EXPECT_EQ(run.engine.stats.ITT, 3);
    EXPECT_EQ(countOf(r, " Number of trapping occasions was           3"), 1u);
}

// "mbh-" runs the Pollock and Otto estimator as the pass of code 10.
TEST(DensityEstimate, PollockOttoPass) {
    DensityDeck run(testing::captureDeck() +
                    "task density estimate mbh-pollock\nx=1-4 y=1-4\nx=1-8 y=1-8\nend of grid definition\n");
    const Lines r = run.results();
    EXPECT_EQ(estimatorTitles(r, " Population estimation with variable probability removal estimator.").size(), 2u);
}

}  // namespace
}  // namespace ortolan
