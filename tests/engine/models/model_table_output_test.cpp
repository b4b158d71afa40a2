// The listing section and the JSON entry of a table: layout and content
// from the values of the table (the numbers themselves are checked
// elsewhere).

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/result_writer.h"
#include "engine/models/model_table.h"
#include "engine/models/model_table_json.h"
#include "engine/models/model_table_lines.h"
#include "engine/models/models_card.h"
#include "tests/support/simulated_captures.h"

namespace ortolan::testing {
namespace {

// The default table of simulated data with two covariates.
ModelTable sampleTable() {
    const ModelData data =
        simulateCaptures({"listing", 90, 5, -0.7, {0.0, 0.3, -0.2, 0.1, 0.4}, -0.3, 0.4, 0.05, 0.0, 0.0, 8});
    // An empty request resolves to the default table, which for data with covariates ends in two
    // p(...) models. Their names are longer than the listing's name column, so both row layouts
    // are exercised.
    std::vector<ModelDefinition> models = resolveModels({}, data).models;
    return fitModelTable(data, models);
}

// The expected row is 79 characters wide. Every optional is dereferenced unchecked, so rank, ln L,
// AICc, Delta, weight, N-hat and SE must all hold values. The name field pads to 12 but does not
// cut, so a longer name would push the numbers out of their columns.
std::string rowOf(const ModelFit& m) {
    char text[128];
    std::snprintf(text, sizeof text, " %4d %-12s%3d%12.4f%10.3f%8.3f%8.4f%11.2f%9.2f", *m.rank,
                  m.definition.name.c_str(), m.parameters, *m.logLikelihood, *m.aicc, *m.deltaAicc, *m.weight, *m.nhat,
                  *m.se);
    return text;
}

TEST(ModelTableOutput, ListingLayout) {
    const ModelTable t = sampleTable();
    MemoryResultWriter out;
    writeModelTable(out, makeTitle("Grid A"), t);
    const std::vector<std::string> lines = out.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "<page>");
    for (size_t k = 1; k < lines.size(); ++k) {
        EXPECT_LE(lines[k].size(), 81u) << lines[k];
        if (!lines[k].empty()) {
            EXPECT_EQ(lines[k][0], ' ') << lines[k];
        }
    }
    EXPECT_EQ(lines[3], " Grid A");
    // The count is right-justified in five places, so 87 gets three blanks before it. The padding
    // is an unsigned difference and holds for at most five digits.
    EXPECT_EQ(lines[6], " Number of animals captured, M(t+1), was " +
                            std::string(5 - std::to_string(t.animals).size(), ' ') + std::to_string(t.animals));
    // Each ranked model's row, in rank order within its likelihood; a model
    // named longer than its column has the name on a line of its own.
    const std::string header = " Rank Model         K        ln L      AICc   Delta  Weight      N-hat       SE";
    // The position carries over from one likelihood to the next. Both sections have the same
    // header, so the second search must go on from the last row of the first, which also proves
    // that the full likelihood is printed first.
    size_t at = 0;
    for (LikelihoodKind kind : {LikelihoodKind::full, LikelihoodKind::conditional}) {
        while (at < lines.size() && lines[at] != header) ++at;
        ASSERT_LT(at, lines.size());
        // Ranks start again at 1 in each likelihood, and the first rank that no model holds ends
        // the section. An unranked model has an empty rank, which equals no number, so it is never
        // looked for here.
        for (int32_t rank = 1;; ++rank) {
            const ModelFit* m = nullptr;
            for (const ModelFit& f : t.models) {
                if (f.definition.kind == kind && f.rank == rank) m = &f;
            }
            if (m == nullptr) break;
            ++at;
            // For example, p(b+sex+weight) has 15 characters, so its rank and name take one line
            // and its numbers the next.
            if (m->definition.name.size() > 12) {
                EXPECT_EQ(lines[at], " " + std::string(4 - std::to_string(rank).size(), ' ') + std::to_string(rank) +
                                         " " + m->definition.name);
                ModelFit unnamed = *m;
                unnamed.definition.name.clear();
                ++at;
                std::string expected = rowOf(unnamed);
                // The rank already stands on the name's line, so its four columns, 1 to 4, are
                // blank on the line of numbers.
                expected.replace(1, 4, "    ");
                if (m->state == FitState::fitted) {
                    EXPECT_EQ(lines[at], expected);
                }
            } else if (m->state == FitState::fitted) {
                EXPECT_EQ(lines[at], rowOf(*m));
            } else {
                // A ranked model that is not fitted has a likelihood and an AICc but no N-hat to
                // print, so only the words that replace it are looked for.
                EXPECT_NE(lines[at].find("at a boundary"), std::string::npos) << lines[at];
            }
        }
    }
    const auto has = [&](const std::string& text) {
        for (const std::string& l : lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(" Model-averaged N (Buckland et al. 1997): full likelihood"));
    EXPECT_TRUE(has(" Model-averaged N (Buckland et al. 1997): conditional likelihood"));
    // K = 4 counts the intercept, b and the two covariates; the conditional likelihood has no
    // parameter for N.
    EXPECT_TRUE(has(" p(b+sex+weight), conditional likelihood, K = 4"));
    EXPECT_TRUE(has("     weight    "));
}

TEST(ModelTableOutput, Json) {
    const ModelTable t = sampleTable();
    const nlohmann::ordered_json j = modelTableJson(t);
    ASSERT_EQ(j["models"].size(), t.models.size());
    // The object is an ordered_json, which keeps insertion order, so comparing the key lists fixes
    // the order of the fields as well as their names.
    const std::vector<std::string> keys = {
        "model", "likelihood", "parameters",         "log_likelihood",   "aicc",      "delta_aicc", "weight",
        "n_hat", "se",         "lognormal_interval", "profile_interval", "converged", "note",       "estimates"};
    for (size_t k = 0; k < t.models.size(); ++k) {
        const ModelFit& m = t.models[k];
        const auto& e = j["models"][k];
        SCOPED_TRACE(m.definition.name);
        std::vector<std::string> got;
        for (auto it = e.begin(); it != e.end(); ++it) got.push_back(it.key());
        EXPECT_EQ(got, keys);
        EXPECT_EQ(e["model"], m.definition.name);
        EXPECT_EQ(e["likelihood"], m.definition.kind == LikelihoodKind::full ? "full" : "conditional");
        EXPECT_EQ(e["parameters"], m.parameters);
        // A maximum on a boundary counts as converged although its N-hat is null, so a reader of
        // the JSON must not take converged to mean that an estimate exists.
        EXPECT_EQ(e["converged"], m.state != FitState::notConverged);
        if (m.state == FitState::fitted) {
            // Exact equality is right here: the JSON holds the double itself, not the rounded text
            // of the listing.
            EXPECT_EQ(e["n_hat"].get<double>(), *m.nhat);
            EXPECT_EQ(e["lognormal_interval"][0].get<double>(), *m.lognormal.lower);
        } else {
            EXPECT_TRUE(e["n_hat"].is_null());
            EXPECT_TRUE(e["lognormal_interval"].is_null());
        }
        if (m.definition.kind == LikelihoodKind::conditional) {
            EXPECT_TRUE(e["profile_interval"].is_null());
        }
        // The note is null exactly when the model has no notes, not an empty text.
        EXPECT_EQ(e["note"].is_null(), m.notes.empty());
        ASSERT_EQ(e["estimates"].size(), m.estimates.size());
        EXPECT_EQ(e["estimates"][0]["name"], "N");
    }
    EXPECT_EQ(j["model_average"]["full"]["n_hat"].get<double>(), *t.full.nhat);
    EXPECT_EQ(j["model_average"]["conditional"]["se"].get<double>(), *t.conditional.se);
    EXPECT_EQ(j["model_average"]["conditional"]["lognormal_interval"].size(), 2u);
}

}  // namespace
}  // namespace ortolan::testing
