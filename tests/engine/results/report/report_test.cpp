/*
 * Renders results documents with renderReport and checks the HTML as plain text. The documents
 * come from a file read by synthetic() or from JSON written in the test; sections() then cuts the
 * page into an id and a body per task, so that a check on one task cannot be met by the text of
 * another. Bodies are indexed from 0 while the page's ids count from 1, and the tests assert the
 * number of sections before they take one. The checks hold exact markup, so a change of class
 * name, wording or number format in the report needs the same change here.
 */
#include "engine/results/report/report.h"

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace ortolan::report {
namespace {

using json = nlohmann::ordered_json;

// Counts matches that do not overlap: "aa" is found once in "aaa", because the search goes on
// after the end of each match. The text searched for must not be empty, since the position would
// then never move on.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A file that cannot be opened gives a stream without content, on which parse throws. The calling
// test then fails at once instead of checking the report of an empty document.
json synthetic() {
    std::ifstream in(SYNTHETIC_DOCUMENT);
    return json::parse(in);
}

// The sections of a page, by their id. (std::regex recurses once per
// character and cannot take a whole page.)
std::vector<std::pair<std::string, std::string>> sections(const std::string& page) {
    // Each body runs from the quote that ends the id up to the first end tag after it, so it still
    // holds the rest of the start tag. This relies on sections not being nested: an inner end tag
    // would cut the outer body short.
    std::vector<std::pair<std::string, std::string>> out;
    const std::string open = "<section id=\"";
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
        const std::size_t idEnd = page.find('"', at + open.size());
        const std::size_t end = page.find("</section>", idEnd);
        // A section without its closing quote or end tag ends the scan; those found before it are
        // still returned, and the callers' checks on the number of sections then show the loss.
        if (idEnd == std::string::npos || end == std::string::npos) break;
        // For a page that begins with <section id="task-1">, the opening text is 13 characters
        // long and the quote after the id is at 19, so the id is the 6 characters from 13.
        out.emplace_back(page.substr(at + open.size(), idEnd - at - open.size()), page.substr(idEnd, end - idEnd));
    }
    return out;
}

// The value of every `attribute` of the start tags named `tag`.
std::vector<std::string> attributes(const std::string& page, const std::string& tag, const std::string& attribute) {
    // The space after the tag name keeps longer names that begin alike from matching, and the
    // space before the attribute does the same for names that end alike, such as data-id for id.
    std::vector<std::string> out;
    for (std::size_t at = page.find("<" + tag + " "); at != std::string::npos;
         at = page.find("<" + tag + " ", at + 1)) {
        const std::size_t close = page.find('>', at);
        const std::size_t key = page.find(" " + attribute + "=\"", at);
        // The search for the attribute is not bounded by the tag, so a hit beyond the tag's end
        // belongs to something later and is passed over. A tag without the attribute adds nothing
        // to the result. The first > counts as the end, so the attribute must come before any >
        // inside a value.
        if (key == std::string::npos || key > close) continue;
        // The 3 stands for the space, the equals sign and the opening quote. In <svg id="f"> the
        // key is found at 4 and the value begins at 4 + 2 + 3 = 9.
        const std::size_t begin = key + attribute.size() + 3;
        out.push_back(page.substr(begin, page.find('"', begin) - begin));
    }
    return out;
}

// Checks the frame of the page: order and ids of the sections, the contents that link to them, the
// titles, and the ids of the figures. What the tasks found is left to the next test.
TEST(Report, EveryTaskHasItsSectionLinkedFromTheContents) {
    const json document = synthetic();
    const std::string page = renderReport(document, {"5 Jun 2024"});
    const auto found = sections(page);
    // The loop below uses one index for the sections and for the document's tasks, so the two must
    // be equally many before it starts.
    ASSERT_EQ(found.size(), document["tasks"].size());
    std::set<std::string> ids;
    // Sections must come in the order of the tasks, with k = 0 giving task-1. Tasks 1 to 8 of the
    // document ran under its first title and the later ones under its second, which is what the
    // choice on k < 8 below expects.
    for (std::size_t k = 0; k < found.size(); ++k) {
        const std::string id = "task-" + std::to_string(k + 1);
        EXPECT_EQ(found[k].first, id);
        EXPECT_EQ(count(page, "<li><a href=\"#" + id + "\">"), 1u) << id;
        ids.insert(found[k].first);
        // Tables come before figures; a task's messages come before both.
        const std::string& body = found[k].second;
        // A task without a figure has no order to check. Where there is a figure, a missing table
        // cannot pass: find would give npos, which is not less than the figure's position.
        if (body.find("<figure>") != std::string::npos) {
            EXPECT_LT(body.find("<table>"), body.find("<figure>")) << id;
        }
        const bool hasMessages = !document["tasks"][k]["messages"].empty();
        // Checked both ways: a task with messages must have the box, and a task without them must
        // not have an empty one.
        EXPECT_EQ(body.find("<aside class=\"messages\">") != std::string::npos, hasMessages) << id;
        if (hasMessages) {
            EXPECT_LT(body.find("<aside class=\"messages\">"), body.find("<div class=\"results\">")) << id;
        }
        // The title card the task ran under heads its section.
        EXPECT_NE(body.find("</span><span class=\"task-title\">" +
                            std::string(k < 8 ? "Synthetic grid A: &lt;five&gt; nights &amp; &quot;more&quot;"
                                              : "Synthetic grid A, spatial and likelihood fits") +
                            "</span></h2>"),
                  std::string::npos)
            << id;
    }
    // The deck's first title heads the page.
    EXPECT_NE(page.find("<h1>Synthetic grid A: &lt;five&gt; nights &amp; &quot;more&quot;</h1>"), std::string::npos);
    // The closing bracket right after the name tells the page's own title from those of the
    // figures, which carry an id.
    EXPECT_NE(page.find("<title>Synthetic grid A: &lt;five&gt; nights &amp; &quot;more&quot;</title>"),
              std::string::npos);
    EXPECT_EQ(ids.size(), found.size());
    EXPECT_NE(page.find("<dt>Date</dt><dd>5 Jun 2024</dd>"), std::string::npos);
    EXPECT_NE(page.find("<dt>Program</dt><dd>ortolan 0.1.0</dd>"), std::string::npos);
    // Every figure is an inline SVG, and figure ids are unique in the page.
    EXPECT_EQ(count(page, "<figure>"), count(page, "<svg "));
    // Only the titles inside figures have an id, so equal counts mean one for each drawing.
    EXPECT_EQ(count(page, "<svg "), count(page, "<title id="));
    std::set<std::string> figureIds;
    // insert reports false for an id already in the set, and the message then names the duplicate.
    for (const std::string& id : attributes(page, "svg", "id")) EXPECT_TRUE(figureIds.insert(id).second) << id;
    // attributes() skips a drawing without an id, so the equal size shows that none lacks one,
    // besides that none is repeated.
    EXPECT_EQ(figureIds.size(), count(page, "<svg "));
}

// Goes through the synthetic document task by task. found[k] is task k + 1, so the checks depend
// on the order of the tasks in that document as well as on its values.
TEST(Report, ShowsWhatEachTaskFound) {
    const std::string page = renderReport(synthetic(), {});
    const auto found = sections(page);
    ASSERT_GE(found.size(), 9u);
    // Read captures: the summary statistics and their two figures.
    EXPECT_NE(found[0].second.find("Summary statistics by occasion j"), std::string::npos);
    // An exact count, so a figure added to a task's section has to be counted here too. The other
    // counts of drawings in this test work in the same way.
    EXPECT_EQ(count(found[0].second, "<svg "), 2u);
    // Model selection: its statistics are those of task 1, so it refers to
    // them and draws only its criteria; a test not performed is marked and
    // says why; the criteria are listed in the procedure's order, the best
    // one marked.
    const std::string& selection = found[1].second;
    EXPECT_NE(selection.find("are those of <a href=\"#task-1\">task 1</a>"), std::string::npos);
    EXPECT_EQ(selection.find("Summary statistics by occasion"), std::string::npos);
    EXPECT_EQ(count(selection, "<svg "), 1u);
    EXPECT_NE(selection.find("<tr class=\"not-performed\"><td>2</td><td>M(o)</td><td>M(b)</td>"), std::string::npos);
    EXPECT_NE(selection.find("<td>no: expected values too small</td>"), std::string::npos);
    // The order is read off the positions of the first cell with each name. M(h) before M(b) tells
    // the procedure's order from an alphabetical one.
    EXPECT_LT(selection.find("<td>M(o)</td>"), selection.find("<td>M(h)</td>"));
    EXPECT_LT(selection.find("<td>M(h)</td>"), selection.find("<td>M(b)</td>"));
    EXPECT_LT(selection.find("<td>M(th)</td>"), selection.find("<td>M(tb)</td>"));
    EXPECT_NE(selection.find("<tr class=\"chosen\"><td>M(o)</td>"), std::string::npos);
    // Closure: the rows by number of captures in a table of their own, and
    // z on the standard normal.
    EXPECT_NE(found[2].second.find("<td class=\"num\">2</td><td class=\"num\">28</td><td class=\"num\">40</td>"
                                   "<td class=\"num\">0.8</td><td class=\"num\">0.788</td>"),
              std::string::npos);
    // The apostrophe is expected in its escaped form because the report's own wording is escaped
    // as well, not just text from the document.
    EXPECT_NE(found[2].second.find("The closure test&#39;s z = 1.23 on the standard normal"), std::string::npos);
    EXPECT_EQ(count(found[2].second, "<svg "), 1u);
    // Population estimates: no estimate and bounds not computed are said so;
    // the estimator model selection suggested (null) is marked; two
    // likelihood estimators bring their profiles.
    const std::string& estimates = found[3].second;
    EXPECT_NE(estimates.find("<caption>Population estimates (53 animals caught)</caption>"), std::string::npos);
    EXPECT_NE(estimates.find("<td>Burnham M(tb)</td><td>M(tb)</td><td class=\"num\">no estimate</td>"),
              std::string::npos);
    EXPECT_NE(estimates.find("<tr class=\"suggested\"><td>Null M(o) (suggested by the model selection of task 2)</td>"),
              std::string::npos);
    // The mark belongs to a single row even though several estimators are listed.
    EXPECT_EQ(count(estimates, "(suggested by"), 1u);
    EXPECT_NE(estimates.find("<td class=\"num\">not computed</td>"), std::string::npos);
    EXPECT_NE(estimates.find("<td class=\"num\">not computed</td><td>lognormal</td>"), std::string::npos);
    EXPECT_NE(estimates.find("<td>Jackknife M(h)</td><td>Order</td><td class=\"num\">2</td>"), std::string::npos);
    EXPECT_NE(estimates.find("<td>The fit did not converge.</td>"), std::string::npos);
    EXPECT_EQ(count(estimates, "Likelihood profile of "), 4u);  // caption and title of each of two figures
    // The two profiles counted above and one drawing more.
    EXPECT_EQ(count(estimates, "<svg "), 3u);
    // Uniform density: the three tests, their classes and the heat map.
    EXPECT_EQ(count(found[4].second, "<td>Rings</td>"), 1u);
    EXPECT_EQ(count(found[4].second, " by class (rings from the outside in)</caption>"), 3u);
    EXPECT_EQ(count(found[4].second, "<svg "), 1u);
    // Density: the grids and the fit; simulation: one histogram of the 199
    // replicates that gave an estimate. The last task did not finish.
    EXPECT_EQ(count(found[5].second, "<svg "), 1u);
    // The grids are shown under the estimator they were made with, so the caption carries its
    // name.
    EXPECT_NE(found[5].second.find("<caption>Grids of estimator Null M(o)</caption>"), std::string::npos);
    EXPECT_NE(found[5].second.find("<td>density D</td><td class=\"num\">80</td><td class=\"num\">6.3</td>"),
              std::string::npos);
    EXPECT_NE(found[7].second.find("The task did not finish"), std::string::npos);
    // The number is that of the replicates drawn, which can be smaller than the number run, since
    // a replicate without an estimate has no place in a histogram.
    EXPECT_NE(found[6].second.find("(199 replicates)"), std::string::npos);
    // Spatial density: its settings, the estimates by parameter (no z for a
    // half-normal fit), the fit with its profile interval, the warning
    // styled and escaped, and the four figures; the points the figures draw
    // are not listed as tables.
    const std::string& spatial = found[8].second;
    EXPECT_NE(spatial.find("<td>mask buffer (metres)</td><td>40</td>"), std::string::npos);
    EXPECT_NE(spatial.find("<td>density D (animals per hectare)</td><td>log</td><td class=\"num\">8</td>"
                           "<td class=\"num\">0.96</td>"),
              std::string::npos);
    EXPECT_EQ(spatial.find("hazard-rate shape"), std::string::npos);
    // The correction in AICc divides by n - K - 1, which is zero or negative once n <= K + 1, so
    // the cell gives this reason in place of a number.
    EXPECT_NE(spatial.find("<td>AICc</td><td class=\"num\">not defined (n &lt;= K + 1)</td>"), std::string::npos);
    EXPECT_NE(spatial.find("<td>profile-likelihood interval of D</td><td class=\"num\">6.3233 to 10.1213</td>"),
              std::string::npos);
    EXPECT_NE(spatial.find("<p class=\"warning\"><span class=\"severity\">warning</span>: The mask&#39;s edge is too "
                           "close &lt;to the traps&gt; &amp; a buffer of 60 m would do.</p>"),
              std::string::npos);
    EXPECT_EQ(count(spatial, "<svg "), 4u);
    EXPECT_NE(spatial.find("Profile log-likelihood of the density D in task 9"), std::string::npos);
    // These two captions would be the raw keys of the document. Finding them would mean that the
    // point lists had been printed as tables besides being drawn.
    EXPECT_EQ(spatial.find("<caption>detection_probability"), std::string::npos);
    EXPECT_EQ(spatial.find("<caption>traps"), std::string::npos);
    // A ceiling for the whole section, its four drawings included, so that a mask with many points
    // cannot swell the page unnoticed.
    EXPECT_LT(spatial.size(), 400000u);
    // Likelihood models: a figure for each likelihood; the mixture that did
    // not converge is not ranked.
    ASSERT_GE(found.size(), 10u);
    // One drawing per likelihood, although this task has more than two models.
    EXPECT_EQ(count(found[9].second, "<svg "), 2u);
    EXPECT_NE(found[9].second.find("<tr class=\"no-estimate\"><td>not ranked</td><td>Mh2</td>"), std::string::npos);
}

// The likelihood models: each likelihood's models in the order of AICc
// whatever the document's order, those not ranked after them, a model
// without N-hat saying why; the averages, the notes and one figure per
// likelihood.
TEST(Report, LikelihoodModelsAreRankedWithinTheirLikelihood) {
    // M0 stands before Mt here but has the larger AICc, 45.3 against 42.8, so a report that kept
    // the document's order would fail. Mh2 has null for each of its numbers, and M0c is the only
    // conditional model, which gives the second likelihood a table of its own.
    const json document = json::parse(R"j({"tasks": [{"task": "likelihood models",
        "card": "task likelihood models m0 mt mh2 m0c mtc", "messages": [], "messages_not_kept": 0, "finished": true,
        "occasion_list": [1, 2, 3, 4, 5], "animals": 40,
        "models": [
          {"model": "M0", "likelihood": "full", "parameters": 2, "log_likelihood": -20.5, "aicc": 45.3, "delta_aicc": 2.5,
           "weight": 0.2, "n_hat": 48.2, "se": 3.1, "lognormal_interval": [44.0, 57.5], "profile_interval": [43.5, 56.0],
           "converged": true, "note": null, "estimates": [{"name": "N", "estimate": 48.2, "se": 3.1}, {"name": "p", "estimate": 0.31, "se": 0.04}]},
          {"model": "Mt", "likelihood": "full", "parameters": 6, "log_likelihood": -14.1, "aicc": 42.8, "delta_aicc": 0,
           "weight": 0.8, "n_hat": 47.0, "se": 2.9, "lognormal_interval": [43.4, 55.7], "profile_interval": [42.9, 54.6],
           "converged": true, "note": null, "estimates": []},
          {"model": "Mh2", "likelihood": "full", "parameters": 4, "log_likelihood": null, "aicc": null, "delta_aicc": null,
           "weight": null, "n_hat": null, "se": null, "lognormal_interval": null, "profile_interval": null,
           "converged": false, "note": "Did not converge: too many iterations.", "estimates": []},
          {"model": "M0c", "likelihood": "conditional", "parameters": 1, "log_likelihood": -80.2, "aicc": 162.5,
           "delta_aicc": 0, "weight": 1, "n_hat": 49.1, "se": 3.3, "lognormal_interval": [44.6, 58.9],
           "profile_interval": null, "converged": true, "note": null, "estimates": []}],
        "model_average": {"full": {"n_hat": 47.24, "se": 3.0, "lognormal_interval": [43.5, 56.0]},
                          "conditional": {"n_hat": 49.1, "se": 3.3, "lognormal_interval": [44.6, 58.9]}}}]})j");
    const std::string page = renderReport(document, {});
    const auto found = sections(page);
    ASSERT_EQ(found.size(), 1u);
    const std::string& body = found[0].second;
    EXPECT_NE(body.find("5 occasions, 40 animals caught on them"), std::string::npos);
    const std::size_t full = body.find("<caption>Models of the full likelihood");
    const std::size_t conditional = body.find("<caption>Models of the conditional likelihood");
    ASSERT_NE(full, std::string::npos);
    ASSERT_NE(conditional, std::string::npos);
    // The part between the two captions holds the full likelihood's models alone, provided its
    // table comes first. Both positions were asserted before, because npos would make the length
    // meaningless.
    const std::string fullTable = body.substr(full, conditional - full);
    // Mt has the smallest AICc and so gets rank 1 and the mark of the chosen model, while M0
    // follows with rank 2, 2.5 behind.
    EXPECT_NE(fullTable.find("<tr class=\"chosen\"><td>1</td><td>Mt</td>"), std::string::npos);
    EXPECT_LT(fullTable.find("<td>Mt</td>"), fullTable.find("<td>M0</td>"));
    EXPECT_NE(fullTable.find("<tr><td>2</td><td>M0</td><td class=\"num\">2</td><td class=\"num\">-20.5</td>"),
              std::string::npos);
    // Without an AICc there is nothing to rank by, so the rank cell says so and the row loses its
    // number but not its place in the table.
    EXPECT_NE(fullTable.find("<tr class=\"no-estimate\"><td>not ranked</td><td>Mh2</td>"), std::string::npos);
    EXPECT_NE(fullTable.find("<td class=\"num\">not converged</td>"), std::string::npos);
    // M0c has rank 1 in its own likelihood. The AICc values of the two likelihoods, 42.8 and 162.5
    // at their best, are not on one scale, so it must not turn up among the full models.
    EXPECT_EQ(fullTable.find("M0c"), std::string::npos);
    // Intervals: the conditional likelihood has no profile interval.
    EXPECT_NE(
        body.find("<td>full</td><td>Mt</td><td class=\"num\">43.4 to 55.7</td><td class=\"num\">42.9 to 54.6</td>"),
        std::string::npos);
    EXPECT_NE(
        body.find(
            "<td>conditional</td><td>M0c</td><td class=\"num\">44.6 to 58.9</td><td class=\"num\">not computed</td>"),
        std::string::npos);
    // The average is in the document and agrees with its weights: 0.2 x 48.2 + 0.8 x 47.0 = 9.64 +
    // 37.6 = 47.24. The SE of 3.0 is printed as 3, without the trailing zero.
    EXPECT_NE(body.find("<td>full</td><td class=\"num\">47.24</td><td class=\"num\">3</td>"), std::string::npos);
    EXPECT_NE(body.find("<td>Mh2</td><td>Did not converge: too many iterations.</td>"), std::string::npos);
    // Each parameter of a model has a row of its own. The whole cell is matched, so M0c cannot
    // stand in for M0.
    EXPECT_NE(body.find("<td>M0</td><td>p</td><td class=\"num\">0.31</td><td class=\"num\">0.04</td>"),
              std::string::npos);
    EXPECT_EQ(count(body, "<svg "), 2u);
    EXPECT_NE(body.find("in the order of AICc, and its Akaike weight"), std::string::npos);
    // Everything of the entry is shown by the section itself.
    EXPECT_EQ(body.find("<caption>Further values"), std::string::npos);
    // A caption equal to the key would mean that the models had been listed a second time in raw
    // form.
    EXPECT_EQ(body.find("<caption>models</caption>"), std::string::npos);
}

// Tables a person reads: an estimator's details in words, M(tb)'s
// parameters by name with their correlations as a matrix, and a
// simulation's estimators against the true N, worked out by hand: mean 90
// of 4 estimates with SD 6 against N = 100 is a bias of -10 (-10%), an RMSE
// of sqrt(10^2 + 3/4 6^2) = sqrt(127) = 11.2694; the mean of the SEs 4, 5,
// 6, 7 is 5.5; 2 of 4 intervals held N, 50%, far below 95%. A model no
// replicate was estimated under is left out.
TEST(Report, TablesNameTheirRowsAndColumnsInWords) {
    // The entry's SD is 6, while the four values of n_hat have a sample SD of sqrt(80 / 3), about
    // 5.16. The RMSE expected below needs the 6, so it also shows that the SD is taken from
    // point_estimates and not worked out again: from the replicates it would be sqrt(100 + 20) =
    // 10.9545. The mean SE has no such entry and can come only from the replicates.
    const json document = json::parse(R"j({"tasks": [
        {"task": "population estimate", "messages": [], "animals": 20, "estimates": [
          {"code": "null", "model": "M(o)", "estimator": "Null M(o)", "n_hat": 25, "details":
            {"fit": {"stop_reason": null, "nhat_c": 24.6}, "p_hat": 0.4}},
          {"code": "mtb-", "model": "M(tb)", "estimator": "Burnham M(tb)", "n_hat": 26, "details": {
            "parameters": [{"estimate": 0.5, "se": 0.1}, {"estimate": 0.4, "se": 0.1}, {"estimate": 0.9, "se": 0.3},
                           {"estimate": 26, "se": 3}],
            "correlations": [[1, 0.25, 0.5, -0.5], [0.25, 1, 0.75, -0.75], [0.5, 0.75, 1, 0.125], [-0.5, -0.75, 0.125, 1]],
            "expected": [{"p": 0.5, "c": 0, "Eu": 10, "Em": 0, "EM": 0}]}}]},
        {"task": "simulate", "messages": [], "structure": {"population": 100},
         "point_estimates": [{"model": "M(o)", "estimator": "Null M(o)", "selected": 4, "estimates": 4, "mean": 90, "sd": 6},
                             {"model": "M(h)", "estimator": "Jackknife M(h)", "selected": 0, "estimates": 0, "mean": 0, "sd": 0}],
         "interval_lengths": [{"model": "M(o)", "estimator": "Null M(o)", "covered": 2, "intervals": 4},
                              {"model": "M(h)", "estimator": "Jackknife M(h)", "covered": 0, "intervals": 0}],
         "replicates": {"run": 4, "kept": 4, "model": ["M(o)", "M(o)", "M(o)", "M(o)"], "n_hat": [84, 88, 92, 96],
                        "se": [4, 5, 6, 7]}}]})j");
    // sections() returns copies, so the page itself may be a temporary.
    const auto found = sections(renderReport(document, {}));
    ASSERT_EQ(found.size(), 2u);
    const std::string& estimates = found[0].second;
    // nhat_c lies one level down, inside fit, and still gets its row in words. The label is
    // written with a combining circumflex (U+0302) after the N, and a precomposed or plain letter
    // would not match.
    EXPECT_NE(estimates.find("<td>Population estimate N\u0302 (continuous)</td><td>24.6</td>"), std::string::npos);
    EXPECT_NE(estimates.find("<td>Capture probability p\u0302</td><td>0.4</td>"), std::string::npos);
    EXPECT_EQ(estimates.find("nhat c"), std::string::npos);
    // The document gives the parameters no names, only an order, so the names follow from the
    // position: the second is p(02), the third Theta and the fourth N-hat.
    EXPECT_NE(estimates.find("<tr><th scope=\"row\">p(02)</th><td class=\"num\">0.4</td>"), std::string::npos);
    EXPECT_NE(estimates.find("<tr><th scope=\"row\">Theta</th><td class=\"num\">0.9</td>"), std::string::npos);
    // The first heading is empty because the column below it holds the names of the rows.
    EXPECT_NE(estimates.find("<caption>Sampling correlations of the parameters of Burnham M(tb)</caption>\n<thead><tr>"
                             "<th scope=\"col\" class=\"num\"></th><th scope=\"col\" class=\"num\">p(01)</th>"),
              std::string::npos);
    // The last row of the matrix, with its 1 on the diagonal in the last column. Reading it in
    // full shows that rows and columns are named in the same order.
    EXPECT_NE(estimates.find("<tr><th scope=\"row\">N\u0302</th><td class=\"num\">-0.5</td><td class=\"num\">-0.75</td>"
                             "<td class=\"num\">0.125</td><td class=\"num\">1</td></tr>"),
              std::string::npos);
    EXPECT_EQ(estimates.find("[1, 0.25"), std::string::npos);  // not a string of brackets

    const std::string& simulation = found[1].second;
    // The factor 3/4 is (n - 1) / n for n = 4: it turns a variance with divisor n - 1 into one
    // with divisor n, the form whose sum with the squared bias is the mean squared error, 27 + 100
    // = 127. After the count come mean, bias, bias in per cent, RMSE, mean SE, SD and coverage.
    EXPECT_NE(simulation.find("<tr class=\"flagged\"><td>Null M(o)</td><td>M(o)</td><td class=\"num\">4</td>"
                              "<td class=\"num\">90</td><td class=\"num\">-10</td><td class=\"num\">-10%</td>"
                              "<td class=\"num\">11.2694</td><td class=\"num\">5.5</td><td class=\"num\">6</td>"
                              "<td class=\"num\">50% (2 of 4)</td></tr>"),
              std::string::npos);
    // Low coverage shows twice, as the class of the row and as a sentence that can be understood
    // without the table.
    EXPECT_NE(simulation.find("<p class=\"flag\">The 95% intervals of Null M(o) held the true N in 50% (2 of 4) of the "
                              "replicates: far below the nominal 95%"),
              std::string::npos);
    // Both of its entries count 0 estimates and 0 intervals, so a mean or a percentage for it
    // would have no basis.
    EXPECT_EQ(simulation.find("Jackknife"), std::string::npos);
    EXPECT_EQ(count(simulation, "<svg "), 2u);  // the estimators against N, the replicates of M(o)
}

TEST(Report, EscapesEveryTextOfTheDeck) {
    // A braced list becomes an object when each element is a pair that starts with a string, and
    // an array otherwise. The extra braces around the task and around the message therefore make
    // arrays of one object.
    const json document = {
        {"deck", "<script>alert(1)</script>.inp"},
        {"listing", "a&b.lst"},
        {"tasks",
         {{{"task", "read captures<b>"},
           {"card", "task read captures title='</pre><script>x</script>'"},
           {"messages", {{{"number", 4}, {"severity", "warning"}, {"text", "<img src=x onerror=alert(1)>"}}}},
           {"label", "\"quoted\" & 'single'"}}}},
    };
    // The date comes from the caller and not from the document, and it has to be escaped all the
    // same.
    const std::string page = renderReport(document, {"<date>"});
    // Searched without the closing bracket, so that a tag with attributes would be found too. The
    // report can therefore have no script or img element of its own either.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    // With its closing bracket this cannot match <body>.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<date>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;.inp"), std::string::npos);
    // The card holds quotes and an end tag for pre, which unescaped could close an attribute or
    // the element around it.
    EXPECT_NE(page.find("title=&#39;&lt;/pre&gt;&lt;script&gt;x&lt;/script&gt;&#39;"), std::string::npos);
    // The word onerror stays in the page as text. Only the brackets need escaping here, since
    // without a tag there is no attribute.
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_NE(page.find("&quot;quoted&quot; &amp; &#39;single&#39;"), std::string::npos);
}

TEST(Report, MessagesAreStyledBySeverityAndCountedInTheContents) {
    // The warning comes first in the document, yet the contents are expected to count the errors
    // first, so the order of that count does not follow the order of the messages.
    const json document = {{"tasks",
                            {{{"task", "population estimate"},
                              {"messages",
                               {{{"number", 12}, {"severity", "warning"}, {"text", "w"}},
                                {{"number", 7}, {"severity", "error"}, {"text", "e1"}},
                                {{"number", 8}, {"severity", "error"}, {"text", "e2"}}}}}}}};
    const std::string page = renderReport(document, {});
    EXPECT_NE(page.find("<li class=\"warning\"><span class=\"severity\">warning</span> 12: w</li>"), std::string::npos);
    EXPECT_NE(page.find("<li class=\"error\"><span class=\"severity\">error</span> 7: e1</li>"), std::string::npos);
    // Two take the plural and one does not. No other severity is named, since the task has none.
    EXPECT_NE(page.find("<span class=\"count\">(2 errors, 1 warning)</span>"), std::string::npos);
}

TEST(Report, ARunThatEndedEarlySaysWhy) {
    // These messages belong to the run and not to a task, so they need a place of their own: with
    // no tasks there is no section that could show them.
    const json document = {
        {"completed", false},
        {"reason", "the deck <x> could not be read"},
        {"messages", {{{"number", 5}, {"severity", "error"}, {"text", "Program dimensions exceeded."}}}},
        {"messages_not_kept", 3},
        {"tasks", json::array()}};
    const std::string page = renderReport(document, {});
    EXPECT_NE(page.find("<h3>Messages outside the tasks</h3>"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"severity\">error</span> 5: Program dimensions exceeded."), std::string::npos);
    // Messages that were dropped are counted apart from those shown, of which there is one here.
    EXPECT_NE(page.find("3 further messages were not kept."), std::string::npos);
    EXPECT_NE(page.find("<p class=\"ended\">The run ended early: the deck &lt;x&gt; could not be read</p>"),
              std::string::npos);
    EXPECT_NE(page.find("No tasks in this run."), std::string::npos);
}

// Whatever the document holds, the report is a whole page and nothing throws.
TEST(Report, DocumentsOfAnyShapeGiveAPage) {
    // The cases go from a root that is no object, through fields of the wrong type and lists of
    // unequal length, to numbers at the edge of a double. From 1e308 down to -1e308 the range
    // overflows to infinity, and a spacing of 1e-300 over 1e10 would ask for 1e310 cells, more
    // than a double can hold. The raw strings need the delimiter j because a key such as "M(o)"
    // contains the two characters that end a plain one.
    const char* documents[] = {
        "null",
        "[]",
        R"j({"tasks": 5, "program": "x", "completed": "no"})j",
        R"j({"tasks": [1, "x", null, [], {}]})j",
        R"j({"tasks": [{"task": 3, "messages": [1, {"severity": 2}], "card": {"a": 1}}]})j",
        R"j({"tasks": [{"task": "read captures", "statistics": {"n": "many", "M": [1, null, "x"], "f": {}}}]})j",
        R"j({"tasks": [{"task": "model selection", "tests": [{"test": 1}], "criteria": [1, 2], "selected_model": 5}]})j",
        R"j({"tasks": [{"task": "model selection", "criteria": {"M(o)": "high", "M(x)": 0.5}, "selected_model": "M(x)"}]})j",
        R"j({"tasks": [{"task": "population estimate", "estimates": [7, {"n_hat": "many", "lognormal_interval": [1],
            "profile_interval": [null, "x"], "profile_curve": {"n": [1, 2], "support": [1]}, "notes": "x"},
            {"n_hat": 5, "profile_curve": [{"N": 1}, {"N": 2, "support": null}, 3, {"N": 4, "support": 1}]}]}]})j",
        R"j({"tasks": [{"task": "uniform density test", "station_counts": [[1, 2], [3], "row", []],
            "rows_test": {"chi_square": "x", "observed": [1, 2, 3], "expected": 1}, "rings_test": null, "grid": 3}]})j",
        R"j({"tasks": [{"task": "uniform density test", "station_counts": [[]]}]})j",
        R"j({"tasks": [{"task": "density estimate", "passes": [3, {"grids": [{"x": [1]}, 5], "fit": {"y": [1, 2],
            "b": [0, -1], "density": 1, "strip_width": -1e308, "starting_covariance": [1, [null]]}}]}]})j",
        R"j({"tasks": [{"task": "read density", "fit": {"y": [1, 2, 3], "a": [1], "b": [1e-300, 1e300, 2],
            "fitted": ["x"], "density": 1e300, "strip_width": 1e300}}]})j",
        R"j({"tasks": [{"task": "simulate", "replicates": {"n_hat": [null, null], "model": [1]}}]})j",
        R"j({"tasks": [{"task": "simulate", "population_size": "x", "replicates": {"n_hat": [1e308, -1e308, 0]}}]})j",
        R"j({"tasks": [{"task": "closure test", "z": null, "frequencies": [{"a": [1, 2]}, {"b": {"c": 1}}]}]})j",
        R"j({"tasks": [{"task": "spatial density", "settings": [1], "estimates": {"D": 5, "g0": {"estimate": "x"}},
            "mask": {"spacing": -1, "detection_probability": [{"x": 1, "y": 1, "p": 2}, {"x": 1e300, "y": 0, "p": 0}]},
            "traps": [{"id": 1, "x": 0, "y": 0}], "animals": [{"captures": [{"trap": "1"}, 5]}, 3],
            "detection_curve": [{"distance": 0, "g": 1}, {"distance": 1, "g": null}, {"distance": 2, "g": 0.5}],
            "profile_curve": [{"D": 1, "log_likelihood": 0}, {"D": 2, "log_likelihood": -5}], "log_likelihood": 0,
            "profile_interval": {"lower": null}}]})j",
        R"j({"tasks": [{"task": "spatial density", "mask": {"spacing": 1e-300, "detection_probability":
            [{"x": 0, "y": 0, "p": 0.5}, {"x": 1e10, "y": 1e10, "p": 0.5}]}}]})j",
        R"j({"tasks": [{"task": "likelihood models", "models": [5, {"likelihood": "full", "aicc": "low",
            "weight": 2, "n_hat": 1e308, "lognormal_interval": [1], "estimates": 3}, {"likelihood": "conditional",
            "n_hat": null, "weight": null}], "model_average": {"full": [], "conditional": {"n_hat": "x"}},
            "occasion_list": "1-5", "animals": -1}]})j",
        R"j({"tasks": [{"task": "likelihood models", "models": {}, "model_average": null}]})j",
    };
    for (const char* text : documents) {
        // Parsed outside the check for exceptions: each text must be valid JSON, and a slip in one
        // is an error of the test and not of the report.
        const json document = json::parse(text);
        std::string page;
        // page is declared before the macro so that the checks after it can read it. After a throw
        // it is still empty, and the next check fails as well.
        EXPECT_NO_THROW(page = renderReport(document, {})) << text;
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << text;
        // Eight characters are the end tag and its newline. With the doctype at the start, this
        // shows that the page was written through to its end.
        EXPECT_EQ(page.substr(page.size() - 8), "</html>\n") << text;
    }
}

}  // namespace
}  // namespace ortolan::report
