#include "engine/hypothesis/htest.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/findet.h"
#include "tests/engine/estimators/stats_from_histories.h"
#include "tests/engine/estimators/support_functions_page_match.h"
#include "tests/engine/hypothesis/capture_histories.h"
#include "tests/engine/hypothesis/engine_fixture.h"
#include "tests/engine/hypothesis/structured_data.h"

namespace ortolan {
namespace {

using testing::ExpectedLine;
using testing::Histories;

// The expected records with each "<page>" replaced by the page header the
// result stream writes, pages numbered from 1.
std::vector<ExpectedLine> withHeaders(const std::vector<ExpectedLine>& page) {
    std::vector<ExpectedLine> out;
    int number = 0;
    for (const ExpectedLine& line : page) {
        if (line.text != "<page>") {
            out.push_back(line);
            continue;
        }
        for (const std::string& h : testing::pageHeader(++number)) out.push_back({h});
    }
    return out;
}

// The whole model-selection listing of the constant-p data set, seed 1 (188
// animals, 7 occasions), run as the task. The page was laid out by a Python
// script from the description of the printed records, with the numbers of
// the Python reference of htestw_test.cpp; a number that hangs on the 32-bit
// search for N may differ within the stated tolerance (the same tolerances as
// there), every other field must match exactly. Checked by hand against the
// layout: the header and the 80-column label; "j= " ending in column 23 and
// the values in I5; the test titles after three empty records, the
// goodness-of-fit titles after two; the hypotheses with the six-character
// names; "Chi-square value = " from column 12 with F8.3 ending in column 38,
// "   degrees of freedom = " and I3; the probability in F8.5 ending in column
// 61; the table by frequency (r in I4 ending in column 20, F10.3 in 41, I4 in
// 47, F11.5 in 60, under 49 hyphens from column 12); test 5 on a new page with
// the header; 5a and 5b indented by 6; the criteria in F6.2 under the
// names; the overprinting " or " from column 40. M(o) wins with M(h) at 0.97,
// so M(h) is used: the jackknife is suggested.
TEST(Htest, WholeListingWithTheReplacementOfMo) {
    testing::EngineWithData e(testing::constantP(1), "task model selection", "constant p, seed 1");
    HTEST(e.engine);
    const std::vector<ExpectedLine> page = {
        {"<page>"},
        {""},
        {" Model selection procedure.  See this section of the Monograph for details."},
        {" constant p, seed 1                                                              "},
        {""},
        {" Occasion           j=     1    2    3    4    5    6    7"},
        {" Animals caught  n(j)=    69   64   49   63   71   66   56"},
        {" Total caught    M(j)=     0   69  109  129  154  171  183  188"},
        {" Newly caught    u(j)=    69   40   20   25   17   12    5"},
        {" Frequencies     f(j)=    51   64   41   25    6    1    0"},
        {""},
        {""},
        {""},
        {" 1. Test for heterogeneity of trapping probabilities in population."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(h) "},
        {""},
        {"           Chi-square value =    1.828   degrees of freedom =   3", 0.0018},
        {"                       Probability of larger value =  0.60885", 0.0003},
        {""},
        {""},
        {""},
        {" 2. Test for behavioral response after initial capture."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(b) "},
        {""},
        {"           Chi-square value =    0.045   degrees of freedom =   1", 0.0016},
        {"                       Probability of larger value =  0.83148", 0.0020},
        {""},
        {""},
        {""},
        {" 3. Test for time specific variation in trapping probabilities."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(t) "},
        {""},
        {"           Chi-square value =    8.743   degrees of freedom =   6", 0.0017},
        {"                       Probability of larger value =  0.18858", 0.0001},
        {""},
        {""},
        {" 4. Goodness of fit test of model  M(h) "},
        {"    Null hypothesis of model  M(h) vs. alternate hypothesis of not model  M(h) "},
        {""},
        {"           Chi-square value =    8.235   degrees of freedom =   6", 0.0015},
        {"                       Probability of larger value =  0.22138", 0.0001},
        {""},
        {"           Test of model M(h) by frequency of capture"},
        {"           (frequencies less than 2t are not calculated.)"},
        {""},
        {"           Number of captures  Chi-square  d.f.  Probability"},
        {"           -------------------------------------------------"},
        {""},
        {"                   1                6.510     6      0.36856", 0.0009},
        {"                   2                1.275     6      0.97302", 0.0007},
        {"                   3                3.732     6      0.71293", 0.0008},
        {"                   4                6.360     6      0.38409", 0.0009},
        {"<page>"},
        {""},
        {" Model selection procedure.  See this section of the Monograph for details."},
        {" constant p, seed 1                                                              "},
        {""},
        {""},
        {" 5. Goodness of fit test of model  M(b) "},
        {"    Null hypothesis of model  M(b) vs. alternate hypothesis of not model  M(b) "},
        {""},
        {"           Chi-square value =   10.239   degrees of freedom =  10", 0.0025},
        {"                       Probability of larger value =  0.41976", 0.0002},
        {""},
        {"      5a. Contribution of first capture homogeneity across time"},
        {""},
        {"           Chi-square value =    6.614   degrees of freedom =   5", 0.0023},
        {"                       Probability of larger value =  0.25096", 0.0002},
        {""},
        {"      5b. Contribution of recapture homogeneity across time"},
        {""},
        {"           Chi-square value =    3.625   degrees of freedom =   5", 0.0013},
        {"                       Probability of larger value =  0.60453", 0.0001},
        {""},
        {""},
        {" 6. Goodness of fit test of model  M(t) "},
        {"    Null hypothesis of model  M(t) vs. alternate hypothesis of not model  M(t) "},
        {""},
        {"           Chi-square value =  155.100   degrees of freedom = 131", 0.0089},
        {"                       Probability of larger value =  0.07256", 0.0001},
        {""},
        {""},
        {""},
        {" 7. Test for behavioral response in presence of heterogeneity."},
        {"    Null hypothesis of model  M(h)  vs. alternate hypothesis of model  M(bh)"},
        {""},
        {"           Chi-square value =   11.918   degrees of freedom =  16", 0.0017},
        {"                       Probability of larger value =  0.74959", 0.0001},
        {""},
        {""},
        {" Model selection criteria.  Model selected has maximum value."},
        {""},
        {" Model     M(o)     M(h)     M(b)     M(bh)    M(t)     M(th)    M(tb)   M(tbh)"},
        {" Criteria  1.00     0.97     0.32     0.53     0.00     0.58     0.38     0.66   ", 0.0101},
        {""},
        {""},
        {""},
        {" Appropriate model probably is  M(o) "},
        {"+                                       or  M(h) "},
        {" Suggested estimator is jackknife."},
    };
    testing::expectPage(e.test.resultLines(), withHeaders(page));
    EXPECT_EQ(e.engine.MODSEL, 2);
    EXPECT_EQ(e.engine.stats.ITT, 7);
}

// The debug tables of a small data set, with the occasions selected from the
// card: the store has a fifth occasion on which every animal is caught, and
// "occasions=1-4" leaves it out of everything, the count matrices included.
// Laid out by the same script; the counts checked by hand: z(1, j) = 4 3 2 1
// (the animals caught once), z(2, j) = 6 6 5 3; r(1, j) = 5 4 2 after the
// diagonal u(1) = 12; Q(1, k) = 4 6 1 1 by number of captures; the cells of
// test 7 for r = 1 are 10/4 = 2.5 each, for r = 2 10 C(4-j, 1)/6 = 5, 3.3,
// 1.7 with the last pooled, and for r = 3 (one animal) 0.75 and 0.25, which
// fold into one cell of 1.0 ("with pooling" shows the cells as accumulated,
// no test). Test 1 pools its last cell; 5a pools 0.9 into 2.2; test 6 has
// no cohort of more than 20 first captures. The frequency table starts a
// page with the header before its rows. M(bh) wins, M(tbh) second at 0.96.
// E cells (F6.1) are compared within 0.11, a rounding flip of the last
// digit, the other numbers within 0.01 (checked closely in htestw_test.cpp).
TEST(Htest, DebugTablesOnSelectedOccasions) {
    Histories h = {"1100", "1100", "1100", "1010", "1010", "1001", "0110", "0110", "0101", "0011", "1000",
                   "1000", "1000", "1000", "0100", "0100", "0100", "0010", "0010", "0001", "1110", "1111"};
    for (std::string& s : h) s += '1';
    testing::EngineWithData e(h, "task model selection occasions=1-4 debug", "debug example");
    e.engine.io.DEBUG = true;
    HTEST(e.engine);
    const std::vector<ExpectedLine> page = {
        {"<page>"},
        {""},
        {" Model selection procedure.  See this section of the Monograph for details."},
        {" debug example                                                                   "},
        {""},
        {" Occasion           j=     1    2    3    4"},
        {" Animals caught  n(j)=    12   11    9    5"},
        {" Total caught    M(j)=     0   12   18   21   22"},
        {" Newly caught    u(j)=    12    6    3    1"},
        {" Frequencies     f(j)=    10   10    1    1"},
        {""},
        {""},
        {""},
        {" 1. Test for heterogeneity of trapping probabilities in population."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(h) "},
        {""},
        {"       M(o)  vs.  M(h)  Chi-square test without pooling"},
        {"      expected     4.5  10.0   8.2   3.0   0.4", 0.1100},
        {"      observed     4.1  10.0  10.0   1.0   1.0", 0.1100},
        {""},
        {"       M(o)  vs.  M(h)  Chi-square test with pooling"},
        {"      expected     4.5  10.0   8.2   3.4", 0.1100},
        {"      observed     4.1  10.0  10.0   2.0", 0.1100},
        {""},
        {"           Chi-square value =    1.015   degrees of freedom =   1", 0.0100},
        {"                       Probability of larger value =  0.31365", 0.0100},
        {""},
        {""},
        {""},
        {" 2. Test for behavioral response after initial capture."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(b) "},
        {""},
        {"           Chi-square value =    5.675   degrees of freedom =   1", 0.0100},
        {"                       Probability of larger value =  0.01721", 0.0100},
        {""},
        {""},
        {""},
        {" 3. Test for time specific variation in trapping probabilities."},
        {"    Null hypothesis of model  M(o)  vs. alternate hypothesis of model  M(t) "},
        {""},
        {"           Chi-square value =    5.965   degrees of freedom =   3", 0.0100},
        {"                       Probability of larger value =  0.11333", 0.0100},
        {""},
        {""},
        {" 4. Goodness of fit test of model  M(h) "},
        {"    Null hypothesis of model  M(h) vs. alternate hypothesis of not model  M(h) "},
        {""},
        {"           Chi-square value =    4.726   degrees of freedom =   3", 0.0100},
        {"                       Probability of larger value =  0.19299", 0.0100},
        {""},
        {"           Test of model M(h) by frequency of capture"},
        {"           (frequencies less than 2t are not calculated.)"},
        {""},
        {"           Number of captures  Chi-square  d.f.  Probability"},
        {"           -------------------------------------------------"},
        {""},
        {"<page>"},
        {""},
        {" Model selection procedure.  See this section of the Monograph for details."},
        {" debug example                                                                   "},
        {"                   1                2.000     3      0.57241", 0.0006},
        {"                   2                1.800     3      0.61493", 0.0006},
        {""},
        {""},
        {" z(i,j) matrix"},
        {""},
        {""},
        {"       1  2  3  4"},
        {"    +------------"},
        {"    i"},
        {"  1 +  4  3  2  1"},
        {"    i"},
        {"  2 +  6  6  5  3"},
        {"    i"},
        {"  3 +  1  1  1  0"},
        {"    i"},
        {"  4 +  1  1  1  1"},
        {"<page>"},
        {""},
        {" Model selection procedure.  See this section of the Monograph for details."},
        {" debug example                                                                   "},
        {""},
        {""},
        {" 5. Goodness of fit test of model  M(b) "},
        {"    Null hypothesis of model  M(b) vs. alternate hypothesis of not model  M(b) "},
        {""},
        {"       M(b)  vs. not M(b)  Chi-square test without pooling"},
        {"      expected    13.0   5.3   2.2   0.9", 0.1100},
        {"      observed    12.0   6.0   3.0   1.0", 0.1100},
        {""},
        {"       M(b)  vs. not M(b)  Chi-square test with pooling"},
        {"      expected    13.0   5.3   3.1", 0.1100},
        {"      observed    12.0   6.0   4.0", 0.1100},
        {""},
        {""},
        {""},
        {"  r(i,j) matrix"},
        {" Number recaptured on day j that were first captured on day i "},
        {""},
        {"       1  2  3  4"},
        {"    +------------"},
        {"    i"},
        {"  1 + 12  5  4  2"},
        {"    i"},
        {"  2 +  0  6  2  1"},
        {"    i"},
        {"  3 +  0  0  3  1"},
        {"    i"},
        {"  4 +  0  0  0  1"},
        {""},
        {"           Chi-square value =    2.504   degrees of freedom =   3", 0.0100},
        {"                       Probability of larger value =  0.47448", 0.0100},
        {""},
        {"      5a. Contribution of first capture homogeneity across time"},
        {""},
        {"           Chi-square value =    0.417   degrees of freedom =   1", 0.0100},
        {"                       Probability of larger value =  0.51865", 0.0100},
        {""},
        {"      5b. Contribution of recapture homogeneity across time"},
        {""},
        {"           Chi-square value =    2.088   degrees of freedom =   2", 0.0100},
        {"                       Probability of larger value =  0.35206", 0.0100},
        {""},
        {""},
        {" 6. Goodness of fit test of model  M(t) "},
        {"    Null hypothesis of model  M(t) vs. alternate hypothesis of not model  M(t) "},
        {""},
        {"           Expected values too small.  Test not performed."},
        {""},
        {" Frequencies by day"},
        {" Rows are day of capture, and columns are frequency."},
        {""},
        {""},
        {"       1  2  3  4"},
        {"    +------------"},
        {"    i"},
        {"  1 +  4  6  1  1"},
        {"    i"},
        {"  2 +  3  3  0  0"},
        {"    i"},
        {"  3 +  2  1  0  0"},
        {"    i"},
        {"  4 +  1  0  0  0"},
        {""},
        {""},
        {""},
        {" 7. Test for behavioral response in presence of heterogeneity."},
        {"    Null hypothesis of model  M(h)  vs. alternate hypothesis of model  M(bh)"},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test without pooling"},
        {"      expected     2.5   2.5   2.5   2.5", 0.1100},
        {"      observed     4.0   3.0   2.0   1.0", 0.1100},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test with pooling"},
        {"      expected     2.5   2.5   2.5   2.5", 0.1100},
        {"      observed     4.0   3.0   2.0   1.0", 0.1100},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test without pooling"},
        {"      expected     5.0   3.3   1.7", 0.1100},
        {"      observed     6.0   3.0   1.0", 0.1100},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test with pooling"},
        {"      expected     5.0   5.0", 0.1100},
        {"      observed     6.0   4.0", 0.1100},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test without pooling"},
        {"      expected     0.8   0.2", 0.1100},
        {"      observed     1.0   0.0", 0.1100},
        {""},
        {"       M(h)  vs.  M(bh) Chi-square test with pooling"},
        {"      expected     0.8   1.0", 0.1100},
        {"      observed     1.0   1.0", 0.1100},
        {""},
        {"           Chi-square value =    2.400   degrees of freedom =   4", 0.0100},
        {"                       Probability of larger value =  0.66263", 0.0100},
        {""},
        {""},
        {" Model selection criteria.  Model selected has maximum value."},
        {""},
        {" Model     M(o)     M(h)     M(b)     M(bh)    M(t)     M(th)    M(tb)   M(tbh)"},
        {" Criteria  0.76     0.68     0.74     1.00     0.00     0.72     0.54     0.96   ", 0.0101},
        {""},
        {""},
        {""},
        {" Appropriate model probably is  M(bh)"},
        {"+                                       or M(tbh)"},
        {" Suggested estimator is generalized removal."},
    };
    testing::expectPage(e.test.resultLines(), withHeaders(page));
    EXPECT_EQ(e.engine.MODSEL, 4);
    EXPECT_EQ(e.engine.stats.ITT, 4);
    EXPECT_EQ(e.engine.occasions.NSEL, 4);
}

// Capture probabilities spread evenly over 0..1, 500 animals, seed 1: with
// 5, 6, 10, 11 and 12 occasions every f(r), r = 1..t-1, reaches 2t (the
// Python reference counts 4, 5, 9, 10 and 11 rows), so the table by
// frequency has t - 1 rows. From 10 rows on the criteria start a new page
// with the header; with DEBUG the rows of the frequency table start a page,
// and from t = 6 on the frequencies-by-day matrix another.
TEST(Htest, PageBreaksOfManyOccasions) {
    const struct {
        int t;
        bool debug;
        size_t rows;
        bool criteriaPage;
        int criteriaPageNumber;  // pages: the first, [debug: the frequency rows], test 5, [debug: by day]
    } cases[] = {{5, true, 4, false, 0},
                 {6, true, 5, false, 0},
                 {10, false, 9, false, 0},
                 {11, false, 10, true, 3},
                 {12, true, 11, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t = " << c.t << (c.debug ? ", debug" : ""));
        const Histories h = testing::generateHistories(1, 500, c.t, [](double a, int, bool) { return a; });
        testing::EngineWithData e(h, c.debug ? "task model selection debug" : "task model selection", "many occasions");
        e.engine.io.DEBUG = c.debug;
        HTEST(e.engine);
        const std::vector<std::string> lines = e.test.resultLines();
        const auto at = [&](std::string_view text) {
            return static_cast<size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
        };
        size_t rows = 0;
        for (const std::string& l : lines) rows += l.size() == 60 && l.rfind(std::string(16, ' '), 0) == 0;
        EXPECT_EQ(rows, c.rows);

        const size_t criteria = at(" Model selection criteria.  Model selected has maximum value.");
        ASSERT_LT(criteria, lines.size());
        ASSERT_GE(criteria, 9u);
        EXPECT_EQ(lines[criteria - 2], "");
        EXPECT_EQ(lines[criteria - 1], "");
        if (c.criteriaPage) {
            // page header, procedure header (3 records), two empty records
            EXPECT_EQ(std::vector<std::string>(lines.begin() + criteria - 9, lines.begin() + criteria - 5),
                      testing::pageHeader(c.criteriaPageNumber));
            EXPECT_EQ(lines[criteria - 5], "");
            EXPECT_EQ(lines[criteria - 4],
                      " Model selection procedure.  See this section of the Monograph for details.");
            EXPECT_EQ(lines[criteria - 3], " many occasions" + std::string(66, ' '));
        } else {
            // straight after the result of test 7
            EXPECT_EQ(lines[criteria - 3].rfind(std::string(20, ' ') + "   Probability of larger value = ", 0), 0u);
        }
        const size_t byDay = at(" Frequencies by day");
        if (c.debug) {
            ASSERT_LT(byDay, lines.size());
            EXPECT_EQ(lines[byDay - 1], "");
            const std::string pageEnd = " " + std::string(80, ' ');  // the last record of a page header
            EXPECT_EQ(lines[byDay - 2] == pageEnd, c.t >= 6) << lines[byDay - 2];
        } else {
            EXPECT_EQ(byDay, lines.size());
        }
    }
}

// Without capture histories: message 7 in the listing while PRINT, nothing
// without it; MODSEL and the results untouched.
TEST(Htest, NoCapturesReadGivesMessageSeven) {
    for (const bool print : {true, false}) {
        testing::EngineWithData e({}, "task model selection");
        e.engine.io.PRINT = print;
        e.engine.MODSEL = 3;
        HTEST(e.engine);
        EXPECT_EQ(e.engine.MODSEL, 3);
        EXPECT_TRUE(e.test.resultLines().empty());
        const std::vector<std::string> listing = e.test.listingLines();
        if (print) {
            ASSERT_EQ(listing.size(), 3u);
            EXPECT_EQ(listing[1], " ***  ERROR  *** No captures have been read with task read captures.");
        } else {
            EXPECT_TRUE(listing.empty());
        }
    }
}

// A blank right after "occasions=" leaves the list empty (with the occasion
// list's message in the listing): the no-recaptures exit at once, no page.
TEST(Htest, EmptyOccasionListAssumesMtbh) {
    testing::EngineWithData e(testing::constantP(2), "task model selection occasions= 1-3");
    HTEST(e.engine);
    EXPECT_EQ(e.engine.MODSEL, 8);
    EXPECT_EQ(e.test.resultLines(),
              (std::vector<std::string>{
                  "", "  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed."}));
    const std::vector<std::string> listing = e.test.listingLines();
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0], " The comma in col. 32 must be preceeded by a no.");
}

// No recaptures: M(tbh) is assumed, and a later request for the appropriate
// estimator finds none (message 10).
TEST(Htest, NoRecapturesLeavesNoEstimatorForAppr) {
    testing::EngineWithData e({"100", "010", "001", "010"}, "task model selection");
    HTEST(e.engine);
    EXPECT_EQ(e.engine.MODSEL, 8);
    e.setCard("task population estimate appr");
    std::array<bool, ESTIMATOR_COUNT> est{};
    bool any = true;
    FINDET(e.engine, e.engine.MODSEL, est, any);
    const std::vector<std::string> listing = e.test.listingLines();
    ASSERT_GE(listing.size(), 3u);
    EXPECT_EQ(listing[1], " **  Warning  ** Appropriate model has been selected,");
    EXPECT_EQ(listing[2], "                 but no estimator is available.");
}

}  // namespace
}  // namespace ortolan
