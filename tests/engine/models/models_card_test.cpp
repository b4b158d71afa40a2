/*
 * Follows a likelihood models card from its text to the parameter count of each model. Parsing
 * needs no data: it collects the names as written and rejects unknown model names and malformed
 * p(...) terms. Resolving then matches the terms to the covariates of a data set and yields
 * definitions, from which the layout gives K. Failures at either step come back as an optional
 * message, compared here in full because users read it in the listing. The last test covers the
 * rules the data must meet, by spoiling a valid set one way at a time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/models/models_card.h"
#include "tests/support/card_of.h"

namespace ortolan::testing {
namespace {

using Names = std::vector<std::string>;

// A card of up to three lines, each line padded to its 80 columns as the
// deck reader lays out continued cards.
Card cardOfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::string line : lines) {
        // Padding puts each continuation at a multiple of the line length, where the parser can
        // find the line breaks. In the last case below 22 + 54 + 4 = 80, so mtbc ends its line
        // with no blank before m0c.
        line.resize(Card::LINE, ' ');
        text += line;
    }
    return cardOf(text);
}

// Options such as occasions=1-3,5 and debug must not turn up as names, even though a comma also
// separates names.
TEST(ModelsCard, Names) {
    struct Case {
        std::vector<std::string> lines;
        Names names;
    };
    const Case cases[] = {
        {{"task likelihood models"}, {}},
        {{"task likelihood models occasions=1-3,5 debug"}, {}},
        {{"task likelihood models m0 mth2,mbc p(b+sex+weight)"}, {"m0", "mth2", "mbc", "p(b+sex+weight)"}},
        // Blanks inside p(...) are dropped; quoted texts are not names.
        {{"task likelihood models p( t + sex ) 'a label'"}, {"p(t+sex)"}},
        // A continued card: the "&" was made a blank by the deck reader.
        {{"task likelihood models mt mb  ", "mh2 occasions=2-6"}, {"mt", "mb", "mh2"}},
        // A name that fills its line to column 80 does not run into the next.
        {{"task likelihood models" + std::string(54, ' ') + "mtbc", "m0c"}, {"mtbc", "m0c"}},
    };
    for (const Case& c : cases) {
        const ModelsCardParse parse = parseModelsCard(cardOfLines(c.lines));
        EXPECT_FALSE(parse.error) << c.lines[0] << ": " << parse.error.value_or("");
        EXPECT_EQ(parse.request.names, c.names) << c.lines[0];
    }
}

TEST(ModelsCard, BadNamesAreErrorsThatNameThem) {
    struct Case {
        const char* card;
        const char* message;
    };
    const Case cases[] = {
        {"task likelihood models m0 mh3", "Unknown model 'mh3' on the likelihood models card."},
        {"task likelihood models p(sex+)", "Bad model p(sex+): a term is empty."},
        {"task likelihood models p()", "Bad model p(): a term is empty."},
        {"task likelihood models p(sex*weight)", "Bad model p(sex*weight): the term 'sex*weight' is not a name."},
        {"task likelihood models q(sex)", "Bad model q(sex): write p(TERMS) with TERMS joined by +."},
        {"task likelihood models p(sex", "Bad model p(sex: write p(TERMS) with TERMS joined by +."},
    };
    for (const Case& c : cases) {
        const ModelsCardParse parse = parseModelsCard(cardOf(c.card));
        // The fallback text makes a card that is wrongly accepted fail with a readable difference.
        EXPECT_EQ(parse.error.value_or("(no error)"), c.message) << c.card;
    }
}

// A valid set: each animal is caught at least once and each covariate has one value per animal.
// The capital in Sex is there to test matching without regard to case.
ModelData withCovariates() {
    ModelData d;
    d.occasions = 3;
    d.histories = {{1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    d.covariates = {{"Sex", {0, 1, 1}}, {"weight", {20.5, 22.0, 19.0}}};
    return d;
}

Names namesOf(const ResolvedModels& r) {
    Names n;
    for (const ModelDefinition& m : r.models) n.push_back(m.name);
    return n;
}

TEST(ModelsCard, DefaultTable) {
    ModelData plain = withCovariates();
    plain.covariates.clear();
    const Names ten = {"M0", "Mt", "Mb", "Mh2", "Mth2", "Mbh2", "M0c", "Mtc", "Mbc", "Mtbc"};
    EXPECT_EQ(namesOf(resolveModels({}, plain)), ten);
    Names twelve = ten;
    // The added models list the covariates in the order and spelling of the data.
    twelve.push_back("p(Sex+weight)");
    twelve.push_back("p(b+Sex+weight)");
    EXPECT_EQ(namesOf(resolveModels({}, withCovariates())), twelve);
}

TEST(ModelsCard, ResolvedAgainstTheData) {
    const ModelData d = withCovariates();
    // Names in the card's lower case match the data's covariates in any case.
    const ResolvedModels r = resolveModels({{"mth2", "p(sex+t)", "p(t+sex)", "p(b+weight+sex)", "mtc"}}, d);
    ASSERT_FALSE(r.error);
    // Five names give four models: p(t+sex) has the same terms as p(sex+t), so it is dropped and
    // the first spelling stays. The others keep the card's order.
    EXPECT_EQ(namesOf(r), (Names{"Mth2", "p(Sex+t)", "p(b+weight+Sex)", "Mtc"}));
    const ModelDefinition& p = r.models[2];
    EXPECT_EQ(p.kind, LikelihoodKind::conditional);
    EXPECT_TRUE(p.behaviour);
    EXPECT_FALSE(p.time);
    // These are indices into the data's covariates in the order of the terms: weight is 1 and Sex
    // is 0. Sorting them would pair the coefficients with the wrong names.
    EXPECT_EQ(p.covariates, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(layoutOf(p, 3).size, 4);                // intercept, b, two covariates
    EXPECT_EQ(layoutOf(r.models[0], 3).size, 3 + 3);  // Mth2: K = t + 3

    EXPECT_EQ(resolveModels({{"m0", "p(sex+age)"}}, d).error.value_or(""), "Unknown covariate 'age' in p(sex+age).");
    EXPECT_EQ(resolveModels({{"p(t+sex+t)"}}, d).error.value_or(""),
              "Bad model p(t+sex+t): the term 't' is named twice.");
}

TEST(ModelsCard, ParameterCounts) {
    // K with N included, for t = 7: M0 2, Mt t+1, Mb 3, Mh2 4, Mth2 t+3,
    // Mbh2 5; M0c 1, Mtc t, Mbc 2, Mtbc t+1.
    const int32_t t = 7;
    // The counts pair with the default models by position, so a change in the order of that table
    // must be made here too. With t = 7 they are 2, 8, 3, 4, 10, 5, 1, 7, 2 and 8.
    const std::vector<int32_t> expected = {2, t + 1, 3, 4, t + 3, 5, 1, t, 2, t + 1};
    const std::vector<ModelDefinition> models = defaultModels();
    ASSERT_EQ(models.size(), expected.size());
    for (size_t k = 0; k < models.size(); ++k) EXPECT_EQ(layoutOf(models[k], t).size, expected[k]) << models[k].name;
}

TEST(ModelData, Checks) {
    ModelData d = withCovariates();
    EXPECT_FALSE(checkModelData(d));
    struct Case {
        void (*spoil)(ModelData&);
        const char* message;
    };
    // Each function breaks one rule. With 19 occasions the histories of length 3 are wrong too, so
    // the message shows that the range is checked before the lengths. Animals are counted from 1
    // in messages, so histories[1] is animal 2.
    const Case cases[] = {
        {[](ModelData& m) { m.occasions = 19; }, "The likelihood models need 2 to 18 occasions, not 19."},
        {[](ModelData& m) {
             m.histories[1] = {0, 0, 0};
         },
         "Animal 2 was never caught."},
        {[](ModelData& m) { m.histories[2].pop_back(); }, "Animal 3 has a history of 2 occasions, not 3."},
        {[](ModelData& m) { m.covariates[1].values.pop_back(); }, "Covariate 'weight' has 2 values for 3 animals."},
        {[](ModelData& m) { m.covariates[1].name = "SEX"; }, "Covariate 'SEX' is named twice."},
        {[](ModelData& m) { m.covariates[0].name = "B"; }, "Covariate name 'B' is taken by a model term."},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one fault from hiding the next.
        ModelData bad = withCovariates();
        c.spoil(bad);
        EXPECT_EQ(checkModelData(bad).value_or("(accepted)"), c.message);
    }
}

}  // namespace
}  // namespace ortolan::testing
