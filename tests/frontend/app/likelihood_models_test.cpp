// Estimation, Likelihood Models: the task likelihood models card with its
// occasions, the named models of the two pop-ups, p( terms ) models, the
// default table, Undo, and the help of its entries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/models_menu.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::down;
using window::keys::enter;
using window::keys::esc;
using window::keys::f1;
using window::keys::home;
using Cards = std::vector<std::string>;

class LikelihoodModels : public AppTest {
protected:
    LikelihoodModels() {
        app.read_done = 1;
        write_file(path("help.txt"), numbered_help_file());
        read_help_file(app, {path("help.txt")});
    }
};

TEST_F(LikelihoodModels, TheModelsNeedTheCapturesFirst) {
    app.read_done = 0;
    keys({'o'});
    est_models(app);
    EXPECT_TRUE(ever_shown("Must complete TASK READ CAPTURES before proceeding"));
    EXPECT_TRUE(deck().empty());
    EXPECT_EQ(app.est_models_flag, 0);
}

// Each model goes on the card once, from either pop-up and from the terms
// dialog; the card is written when the menu is left, and only then.
TEST_F(LikelihoodModels, NamedModelsAndTermsGoOnTheCardOnce) {
    keys({'f', '0', 't', 'h', 'o', '0', 'e', esc});  // M0 twice
    keys({'c', 'o', '0', 'O', esc});                 // Mtbc twice
    keys({'p'});
    line("b + weight");
    keys({'y', 'p'});
    line("B+Weight");  // the same model in another case
    keys({'y', esc});
    est_models(app);
    EXPECT_EQ(deck(), Cards{"Task Likelihood Models M0 Mt Mh2 Mth2 Mbh2 Mtbc M0c p(b+weight)"});
    EXPECT_TRUE(ever_shown("Model p(b + weight) correct?"));
    EXPECT_TRUE(ever_shown("Models of the conditional likelihood (Huggins 1989)"));
    EXPECT_EQ(app.est_models_flag, 1);
    EXPECT_EQ(app.models_window, nullptr);
    EXPECT_TRUE(app.task_models.empty());

    // Leaving at once writes nothing, not the last card again.
    keys({esc});
    est_models(app);
    EXPECT_EQ(deck().size(), 1u);
}

// The pop-ups as they stand on the screen: the menu from row 5 centred on
// column 30, the full-likelihood models from row 7 centred on column 40,
// each entry's hot character in the hot-key attribute.
TEST_F(LikelihoodModels, ThePopupsOfTheMenuAndOfTheNames) {
    keys({'f', esc, esc});
    est_models(app);
    const std::vector<window::Screen>& shots = terminal.snapshots();
    ASSERT_GE(shots.size(), 2u);
    const window::Screen& menu = shots[0];
    EXPECT_EQ(cells(menu, 5, 17, 42), "┌────────────────────────┐");
    EXPECT_EQ(cells(menu, 6, 17, 42), "│ [ Occasions ]          │");
    EXPECT_EQ(cells(menu, 9, 17, 42), "│ Conditional likelihood │");
    EXPECT_EQ(cells(menu, 10, 17, 42), "│ p( terms )             │");
    EXPECT_EQ(menu.cell(8, 19).attr, app.att.menu_hotkey);  // the F of Full likelihood
    const window::Screen& full = shots[1];
    EXPECT_EQ(cells(full, 8, 25, 54), "│ M0    constant p           │");
    EXPECT_EQ(cells(full, 12, 25, 54), "│ Mth2  occasions, 2 classes │");
    EXPECT_EQ(cells(full, 13, 25, 54), "│ Mbh2  behaviour, 2 classes │");
    EXPECT_EQ(full.cell(12, 33).attr, app.att.menu_hotkey);  // the o of occasions
    EXPECT_EQ(full.cell(13, 34).attr, app.att.menu_hotkey);  // the e of behaviour
    EXPECT_NE(cells(full, 25, 1, 80).find("Models of the full likelihood"), std::string::npos);
}

// Without names the card asks for the default table; occasions go on the
// card as typed and confirmed.
TEST_F(LikelihoodModels, TheDefaultTableAndOccasions) {
    keys({'d', esc});
    est_models(app);
    keys({'o'});
    line("1-4");
    keys({'y', 'f', 'b', esc, esc});
    est_models(app);
    keys({'o'});
    line("1-4 debug");  // refused, then corrected
    keys({'o', home});
    line("2,4,6");
    keys({'y', esc});
    est_models(app);
    EXPECT_EQ(deck(), (Cards{"Task Likelihood Models", "Task Likelihood Models Occasions=1-4 Mb",
                             "Task Likelihood Models Occasions=2,4,6"}));
    EXPECT_TRUE(ever_shown(OCCASIONS_REFUSED));
}

TEST_F(LikelihoodModels, UndoAndEscForgetTheLine) {
    keys({'f', '0', esc, 'u', esc});
    est_models(app);
    keys({'o', esc, esc});  // Esc in the occasions gives the line up
    est_models(app);
    EXPECT_TRUE(deck().empty());
    EXPECT_EQ(app.est_models_flag, 0);
    EXPECT_EQ(app.models_window, nullptr);
    // A new line may name the same model again.
    keys({'f', '0', esc, esc});
    est_models(app);
    EXPECT_EQ(deck(), Cards{"Task Likelihood Models M0"});
}

TEST(ModelTerms, WhatTheTermsDialogTakes) {
    struct Case {
        const char* text;
        std::optional<std::string_view> problem;
    };
    const std::string simulate = std::string(NAME_KEYWORD_REFUSED) + "simulate";
    const Case cases[] = {
        {"t", std::nullopt},      {"b + body_mass + sex.2", std::nullopt},
        {"T+B", std::nullopt},    {"b*weight", TERMS_REFUSED},
        {"b+'x'", TERMS_REFUSED}, {"weight=3", TERMS_REFUSED},
        {"b+&", TERMS_REFUSED},   {"b++weight", TERM_EMPTY},
        {"+b", TERM_EMPTY},       {"b+ ", TERM_EMPTY},
        {" ", TERM_EMPTY},        {"Simulated", simulate},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = model_terms_problem(c.text);
        EXPECT_EQ(problem.has_value(), c.problem.has_value()) << c.text;
        if (problem && c.problem) {
            EXPECT_EQ(*problem, *c.problem) << c.text;
        }
    }
}

// A refused text is said so and edited again; the terms go on the card
// without their blanks.
TEST_F(LikelihoodModels, RefusedTermsAreEditedAgain) {
    keys({'p'});
    line("b*weight");
    keys({'o', home});
    line("t + b");
    keys({'n'});  // not correct: asked again
    line("b");
    keys({'y', esc});
    est_models(app);
    EXPECT_TRUE(ever_shown(TERMS_REFUSED));
    EXPECT_EQ(deck(), Cards{"Task Likelihood Models p(b)"});
}

// A card longer than a line is continued, as the engine reads it.
TEST_F(LikelihoodModels, ALongCardIsContinued) {
    keys({'o'});
    line("1-18");
    keys({'y', 'f', '0', 't', 'b', 'h', 'o', 'e', esc, 'c', '0', 't', 'b', 'o', esc});
    for (const char* terms : {"t+body_weight", "b+body_weight+sex"}) {
        keys({'p'});
        line(terms);
        keys({'y'});
    }
    keys({esc});
    est_models(app);
    const Cards cards = deck();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], "Task Likelihood Models Occasions=1-18 M0 Mt Mb Mh2 Mth2 Mbh2 M0c Mtc Mbc Mtbc &");
    EXPECT_EQ(cards[1], "p(t+body_weight) p(b+body_weight+sex)");
}

// F1 on each entry shows its own topic.
TEST_F(LikelihoodModels, EachEntryHasItsHelp) {
    keys({f1, 'x', down, down, enter, f1, 'x', esc, down, down, f1, 'x', esc, 'x'});
    est_models(app);
    est_models_help(app);
    EXPECT_TRUE(ever_shown("ELO topic"));
    EXPECT_TRUE(ever_shown("ELF topic"));
    EXPECT_TRUE(ever_shown("ELP topic"));
    EXPECT_TRUE(ever_shown("EL topic"));
}

}  // namespace
}  // namespace ortolan::app::testing
