#include "engine/results/results_document.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/data/engine.h"
#include "engine/results/json_numbers.h"
#include "engine/run_deck.h"
#include "support/session_fixture.h"

namespace ortolan {
namespace {

using json = nlohmann::ordered_json;
using TestEngine = testing::TestSessionOf<Engine>;

// Runs a deck to its end and returns the document of the run.
json documentOf(const std::string& deck) {
    TestEngine t(deck);
    RunResults results;
    const auto failure = runDeck(t.session, results).reason;
    t.session.journal.finish(t.session.listing);
    return resultsDocument(t.session.journal, results, RunInfo{"test", "deck", "listing", !failure, failure});
}

TEST(JsonNumbers, RealsAsTheShortestDecimalAndNotFiniteAsNull) {
    struct Case {
        float value;
        json expected;
    };
    const Case cases[] = {
        {0.6492032f, 0.6492032},
        {1.0f, 1.0},
        {-0.761f, -0.761},
        {1.0e-20f, 1.0e-20},
        {std::numeric_limits<float>::quiet_NaN(), nullptr},
        {std::numeric_limits<float>::infinity(), nullptr},
        {-std::numeric_limits<float>::infinity(), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonNumber(c.value), c.expected) << c.value;
        // Whatever is written reads back as the same 32-bit real.
        if (c.expected.is_number()) {
            EXPECT_EQ(static_cast<float>(jsonNumber(c.value).get<double>()), c.value);
        }
    }
    EXPECT_EQ(jsonNumber(0.1 + 0.2), 0.1 + 0.2);  // 64-bit reals at full precision
    EXPECT_EQ(jsonNumber(std::nan("")), nullptr);
}

TEST(JsonNumbers, DeckTextsBecomeUtf8WithoutTrailingBlanks) {
    EXPECT_EQ(jsonText("Grid A   "), "Grid A");
    EXPECT_EQ(jsonText("\x82t\xC4"), "\u00e9t\u2500");  // code page 437: e acute, box rule
    EXPECT_EQ(modelText(1), "M(o)");
    EXPECT_EQ(modelText(8), "M(tbh)");
}

// Messages belong to the task whose card was being read or run when they
// were written; those of cards that are no task cards belong to the run.
TEST(ResultsDocument, MessagesGoToTheirTaskOrToTheRun) {
    const json d = documentOf(
        "a card that names nothing\n"
        "task model selection\n"
        "task nobody knows\n"
        "task closure test &\n&\n&\n");
    ASSERT_EQ(d["messages"].size(), 2u);
    EXPECT_EQ(d["messages"][0], (json{{"number", 2}, {"severity", "error"}, {"text", "Unidentified task specified."}}));
    EXPECT_EQ(d["messages"][1]["text"], "This card should have been a task card, but was not.");

    const json& tasks = d["tasks"];
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0]["task"], "model selection");
    EXPECT_EQ(tasks[0]["card"], "task model selection");
    ASSERT_EQ(tasks[0]["messages"].size(), 1u);
    EXPECT_EQ(tasks[0]["messages"][0]["number"], 7);
    EXPECT_FALSE(tasks[0].contains("tests"));  // no captures: no result

    EXPECT_EQ(tasks[1]["task"], nullptr);
    EXPECT_EQ(tasks[1]["messages"][0]["number"], 2);

    // Message 18 was written while the card was read, before the task ran.
    EXPECT_EQ(tasks[2]["task"], "closure test");
    ASSERT_EQ(tasks[2]["messages"].size(), 2u);
    EXPECT_EQ(tasks[2]["messages"][0],
              (json{{"number", 18}, {"severity", "warning"}, {"text", "More than two continuation cards found."}}));
    EXPECT_EQ(tasks[2]["messages"][1]["number"], 7);
    for (const json& t : tasks) EXPECT_TRUE(t["finished"].get<bool>());
}

// Messages beyond the first 1000 of a task (or of the run) are counted,
// not kept, so that no deck makes the document grow without bound.
TEST(ResultsDocument, MessagesBeyondTheFirstThousandAreCounted) {
    std::string deck;
    for (int k = 0; k < 510; ++k) deck += "a card that names nothing\n";  // messages 2 and 1 each
    const json d = documentOf(deck);
    EXPECT_EQ(d["messages"].size(), 1000u);
    EXPECT_EQ(d["messages_not_kept"], 20);
}

// A run that ends inside a task: the task has its entry, with what it wrote
// and without a result, and the document says why the run ended.
TEST(ResultsDocument, ARunThatEndsInsideATaskKeepsItsEntry) {
    const json d = documentOf(
        "task read captures occasions=3 x matrix file='/nonexistent/ortolan-data'\n"
        "format='(a3,3f2.0)'\n"
        "task closure test\n");
    EXPECT_FALSE(d["completed"].get<bool>());
    EXPECT_NE(d["reason"].get<std::string>().find("/nonexistent/ortolan-data"), std::string::npos);
    ASSERT_EQ(d["tasks"].size(), 1u);
    const json& t = d["tasks"][0];
    EXPECT_EQ(t["task"], "read captures");
    EXPECT_FALSE(t["finished"].get<bool>());
    EXPECT_FALSE(t.contains("animals"));
    EXPECT_EQ(d["program"], (json{{"name", "ortolan"}, {"version", "test"}}));
}

// The fields of a read: the summary it printed.
TEST(ResultsDocument, ReadCapturesGivesItsSummary) {
    const json d = documentOf(
        "task read captures occasions=3 xy complete captures=3 data='Grid'\n"
        "format='(a3,6f2.0)'\n"
        "read input\n"
        "a01 1 2 0 0 3 4\n"
        "a02 5 1 5 2 0 0\n");
    const json& t = d["tasks"][0];
    EXPECT_EQ(t["occasions"], 3);
    EXPECT_EQ(t["animals"], 2);
    EXPECT_EQ(t["max_x"], 5.0);
    EXPECT_EQ(t["max_y"], 4.0);
    EXPECT_EQ(t["layout"], "xy complete");
    EXPECT_EQ(t["format"], "(a3,6f2.0)");
    EXPECT_EQ(t["source"], "in-line");
    EXPECT_TRUE(t["messages"].empty());
}

// A csv read: the columns read as occasions, the covariates over the
// animals read (by hand: weights 4 and 6 of the animals a and b, and 6 again
// for the second animal of b's frequency: mean 16 / 3), and the record of
// no capture left out.
TEST(ResultsDocument, ReadCapturesOfCsvGivesItsColumnsAndCovariates) {
    const json d = documentOf(
        "task read captures csv covariates=w\n"
        "read input\n"
        "id;n1;n2;w;freq\n"
        "a;1;0;4;1\n"
        "b;1;1;6;2\n"
        "c;0;0;9;1\n");
    const json& t = d["tasks"][0];
    EXPECT_EQ(t["animals"], 3);
    EXPECT_EQ(t["occasions_from"], "first record");
    EXPECT_EQ(t["occasion_columns"], (json{{{"column", 2}, {"name", "n1"}}, {{"column", 3}, {"name", "n2"}}}));
    EXPECT_EQ(t["occasion_columns_inferred"], true);
    EXPECT_EQ(t["covariates"], (json{{{"name", "w"}, {"count", 3}, {"mean", 16.0 / 3.0}, {"min", 4.0}, {"max", 6.0}}}));
    EXPECT_EQ(t["records_left_out"], 1);
    EXPECT_EQ(t["animals_left_out"], 1);
    EXPECT_EQ(t["animals_without_capture"], 0);

    const json x = documentOf(
        "task read captures occasions=2 x matrix\nformat='(a3,2f2.0)'\nread input\n"
        "a01 0 0\na02 1 0\n")["tasks"][0];
    EXPECT_EQ(x["occasions_from"], "occasions=");
    EXPECT_EQ(x["occasion_columns"], nullptr);
    EXPECT_EQ(x["occasion_columns_inferred"], nullptr);
    EXPECT_EQ(x["covariates"], json::array());
    EXPECT_EQ(x["animals_without_capture"], 1);
}

// The profile log-likelihood of N under M(t) (the capture probabilities
// at n(j) / N), maximised by golden section over continuous N above
// M(t+1): the likelihood models' task must find the same maximum.
double darrochMaximum(const std::vector<double>& n, double M) {
    const auto lnL = [&](double N) {
        double v = std::lgamma(N + 1.0) - std::lgamma(N - M + 1.0);
        for (double nj : n) v += nj * std::log(nj / N) + (N - nj) * std::log(1.0 - nj / N);
        return v;
    };
    double a = M + 1e-9, b = 100.0 * M;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 200; ++k) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (lnL(c) > lnL(d)) {
            b = d;
        } else {
            a = c;
        }
    }
    return (a + b) / 2.0;
}

// Likelihood models: the full-likelihood Mt on two occasions (n1 = 6,
// n2 = 4, M(t+1) = 8) at the maximum found here, 10.0225 (by SciPy too),
// with p(j) = n(j) / N-hat; a table of one model averages to that model.
TEST(ResultsDocument, LikelihoodModelsGiveTheirTableAndAverages) {
    const json d = documentOf(
        "task read captures csv\n"
        "read input\n"
        "id,n1,n2,freq\n"
        "a,1,1,2\n"
        "b,1,0,4\n"
        "c,0,1,2\n"
        "task likelihood models mt\n");
    const json& t = d["tasks"][1];
    EXPECT_EQ(t["task"], "likelihood models");
    EXPECT_EQ(t["occasion_list"], (json{1, 2}));
    EXPECT_EQ(t["animals"], 8);
    ASSERT_EQ(t["models"].size(), 1u);
    const json& mt = t["models"][0];
    EXPECT_EQ(mt["model"], "Mt");
    EXPECT_EQ(mt["likelihood"], "full");
    EXPECT_EQ(mt["parameters"], 3);
    const double nhat = darrochMaximum({6.0, 4.0}, 8.0);
    EXPECT_NEAR(nhat, 10.0225, 1e-4);
    EXPECT_NEAR(mt["n_hat"].get<double>(), nhat, 1e-6);
    EXPECT_EQ(mt["weight"], 1.0);
    EXPECT_EQ(mt["delta_aicc"], 0.0);
    EXPECT_EQ(mt["converged"], true);
    EXPECT_EQ(mt["note"], nullptr);
    ASSERT_EQ(mt["estimates"].size(), 3u);
    EXPECT_EQ(mt["estimates"][0]["name"], "N");
    EXPECT_NEAR(mt["estimates"][1]["estimate"].get<double>(), 6.0 / nhat, 1e-6);
    EXPECT_NEAR(mt["estimates"][2]["estimate"].get<double>(), 4.0 / nhat, 1e-6);
    ASSERT_EQ(mt["profile_interval"].size(), 2u);
    EXPECT_LT(mt["profile_interval"][0].get<double>(), nhat);
    EXPECT_EQ(t["model_average"]["full"]["n_hat"], mt["n_hat"]);
    EXPECT_EQ(t["model_average"]["full"]["se"], mt["se"]);
    EXPECT_EQ(t["model_average"]["conditional"],
              (json{{"n_hat", nullptr}, {"se", nullptr}, {"lognormal_interval", nullptr}}));
}

// The main loop gives a card to the first task of the table whose name is
// on it: no task's name may hold another's, and a likelihood-models card
// reaches its task.
TEST(ResultsDocument, NoTaskNameHoldsAnother) {
    std::ifstream in(ORTOLAN_SCHEMA);
    ASSERT_TRUE(in) << ORTOLAN_SCHEMA;
    const json schema = json::parse(in);
    std::vector<std::string> names;
    for (const json& name : schema["$defs"]["task"]["properties"]["task"]["enum"]) {
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    ASSERT_GE(names.size(), 10u);
    for (const std::string& a : names) {
        for (const std::string& b : names) {
            if (a != b) {
                EXPECT_EQ(a.find(b), std::string::npos) << "'" << a << "' holds '" << b << "'";
            }
        }
    }
    const json d = documentOf("task likelihood models\n");
    EXPECT_EQ(d["tasks"][0]["task"], "likelihood models");
    EXPECT_EQ(d["tasks"][0]["messages"][0]["number"], 7);
}

// Each task names the title card it ran under, as its result pages are
// headed; before any title card there is none.
TEST(ResultsDocument, EachTaskNamesTheTitleItRanUnder) {
    const json d = documentOf(
        "task closure test\n"
        "title='Grid A: \x82t\xE9'\n"
        "task model selection\n"
        "task closure test\n"
        "title='Grid B'\n"
        "task model selection\n");
    const json& tasks = d["tasks"];
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0]["title"], nullptr);
    EXPECT_EQ(tasks[1]["title"], "Grid A: \u00e9t\u0398");  // code page 437 as UTF-8
    EXPECT_EQ(tasks[2]["title"], "Grid A: \u00e9t\u0398");
    EXPECT_EQ(tasks[3]["title"], "Grid B");
}

// The animals caught on the task's occasions, counted by hand: of the four
// animals read, 004 is caught on occasion 3 only.
TEST(ResultsDocument, PopulationEstimatesCountTheAnimalsCaughtOnTheirOccasions) {
    const json d = documentOf(
        "task read captures occasions=3 x matrix\n"
        "format='(a3,3f2.0)'\n"
        "read input\n"
        "001 1 1 0\n"
        "002 1 0 1\n"
        "003 0 1 1\n"
        "004 0 0 1\n"
        "task population estimate null\n"
        "task population estimate null occasions=1-2\n");
    ASSERT_EQ(d["tasks"].size(), 3u);
    EXPECT_EQ(d["tasks"][1]["animals"], 4);
    EXPECT_EQ(d["tasks"][2]["occasion_list"], json::array({1, 2}));
    EXPECT_EQ(d["tasks"][2]["animals"], 3);
}

// The simulation's rows name the estimator whose values they hold: the one
// simulated, or under Appropriate that of each row's model.
TEST(ResultsDocument, SimulationRowsNameTheirEstimator) {
    const json d = documentOf(
        "task simulate population=40 occasions=4 replications=3 seed=7 jack\n"
        "heterogeneity= 40 0.4\n"
        "task simulate population=40 occasions=4 replications=3 seed=7\n"
        "heterogeneity= 40 0.4\n");
    ASSERT_EQ(d["tasks"].size(), 2u);
    for (const char* table : {"point_estimates", "interval_lengths"}) {
        const json& jack = d["tasks"][0][table];
        const json& appropriate = d["tasks"][1][table];
        ASSERT_EQ(jack.size(), 8u) << table;
        ASSERT_EQ(appropriate.size(), 8u) << table;
        for (const json& row : jack) EXPECT_EQ(row["estimator"], "Jackknife M(h)") << table;
        const char* names[] = {"Null M(o)",    "Jackknife M(h)", "Zippin M(b)",  "Removal M(bh)",
                               "Darroch M(t)", "Chao M(th)",     "Burnham M(tb)"};
        for (std::size_t m = 0; m < 7; ++m) EXPECT_EQ(appropriate[m]["estimator"], names[m]) << table << m;
        EXPECT_EQ(appropriate[7]["model"], "M(tbh)");
        EXPECT_EQ(appropriate[7]["estimator"], nullptr) << table;
    }
}

// The profile curve of M(tb) against the search the listing prints with
// debug: each row of the search gives FXLL at its N, each row of the upper
// bound's search FXLL - FK; the curve is the fall below the highest FXLL.
TEST(ResultsDocument, MtbProfileCurveIsTheSearchOfItsListing) {
    TestEngine t(
        "task read captures occasions=5 x matrix\n"
        "format='(a3,5f2.0)'\n"
        "read input\n"
        "001 0 0 0 1 1\n002 1 0 0 0 0\n003 0 1 0 0 1\n004 0 0 0 1 1\n005 0 0 0 1 1\n006 0 1 0 0 1\n"
        "007 0 0 0 0 1\n008 0 0 1 0 1\n009 0 0 1 0 1\n010 1 0 1 1 0\n011 0 1 0 1 1\n012 0 0 1 0 0\n"
        "013 1 0 1 0 0\n014 0 0 1 0 0\n015 0 0 0 0 1\n016 0 1 0 0 1\n017 1 1 0 0 1\n018 0 0 1 0 0\n"
        "019 0 1 0 0 1\n020 0 1 0 1 0\n021 0 0 0 0 1\n022 0 0 0 0 1\n023 1 0 1 1 0\n024 1 0 0 0 0\n"
        "025 1 1 0 0 0\n026 0 0 0 0 1\n027 0 1 0 0 1\n028 0 1 1 0 0\n029 0 0 0 1 0\n030 1 0 0 0 0\n"
        "031 0 0 0 1 0\n032 0 0 0 0 1\n033 0 1 0 0 1\n034 0 1 0 1 0\n035 0 0 1 1 0\n036 0 0 1 1 0\n"
        "037 1 0 0 0 0\n"
        "task population estimate mtb- debug\n");
    RunResults results;
    ASSERT_FALSE(runDeck(t.session, results).reason);
    t.session.journal.finish(t.session.listing);
    const json d = resultsDocument(t.session.journal, results, RunInfo{"test", "deck", "listing", true, {}});
    const json& e = d["tasks"][1]["estimates"][0];
    ASSERT_EQ(e["code"], "mtb-");
    ASSERT_FALSE(e["n_hat"].is_null());
    const json& curve = e["profile_curve"];

    // The search's rows (N, FXLL) and the upper rows' FXLL - FK, in order.
    std::vector<std::pair<double, double>> search;
    std::vector<double> upper;
    bool inSearch = false;
    for (const std::string& line : t.listingLines()) {
        if (line.find("N-hat         FXLL") != std::string::npos) inSearch = true;
        if (line.rfind(" new  ", 0) == 0) {
            upper.push_back(std::stod(line.substr(line.size() - 15)));
            continue;
        }
        double n = 0, fxll = 0, theta = 0;
        if (inSearch && std::sscanf(line.c_str(), " %lf %lf %lf", &n, &fxll, &theta) == 3) {
            search.emplace_back(n, fxll);
        } else if (inSearch && line.find("MLE") != std::string::npos) {
            inSearch = false;  // the search's end: "The MLE of N has been found"
        }
    }
    ASSERT_GE(search.size(), 2u);
    ASSERT_FALSE(upper.empty());
    // The curve: the search's rows, NK (the first fall, not printed as a
    // row), then the upper search beyond NK (its first row is NK again).
    ASSERT_EQ(curve.size(), search.size() + upper.size());
    double best = -1e300;
    for (const auto& [n, fxll] : search) best = std::max(best, fxll);
    for (std::size_t k = 0; k < search.size(); ++k) {
        EXPECT_DOUBLE_EQ(curve[k]["N"].get<double>(), search[k].first) << k;
        EXPECT_NEAR(curve[k]["support"].get<double>(), best - search[k].second, 5e-6 * std::fabs(best)) << k;
    }
    // The last row searched is N-hat, where the curve is 0.
    EXPECT_EQ(search.back().first, e["n_hat"].get<double>());
    const double fallAtNK = upper.front();  // FXLL(NK) - FK: 0, the same fit again
    EXPECT_NEAR(fallAtNK, 0.0, 1e-5);
    const double FK = best - curve[search.size()]["support"].get<double>();
    for (std::size_t k = 1; k < upper.size(); ++k) {
        const json& point = curve[search.size() + k];
        EXPECT_DOUBLE_EQ(point["N"].get<double>(), search.back().first + 1 + static_cast<double>(k)) << k;
        EXPECT_NEAR(best - point["support"].get<double>() - FK, upper[k], 1e-5) << k;
    }
    // The upper bound is the last N the search tried, the first 1.92 below FK.
    ASSERT_FALSE(e["profile_interval"][1].is_null());
    EXPECT_EQ(e["profile_interval"][1].get<double>(), curve.back()["N"].get<double>());
    EXPECT_LE(upper.back(), -1.92);
}

}  // namespace
}  // namespace ortolan
