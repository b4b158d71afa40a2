// The deck writer: cards on the output window and in the deck, the
// scrolling of the window, and the continuation lines of long cards.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/deck_writer.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using DeckWriter = AppTest;

// Ten rows (14 to 23) fill the window; the eleventh card scrolls it up by
// one line and is written on row 23, and so on.
TEST_F(DeckWriter, CardsFillTheOutputWindowAndThenScrollIt) {
    for (int i = 1; i <= 12; ++i) write_card(app, "CARD " + std::to_string(i));
    EXPECT_EQ(app.out_row, 25);
    for (int r = 14; r <= 23; ++r) {
        const std::string expected = "CARD " + std::to_string(r - 11);
        EXPECT_EQ(cols(r, 2, 79), expected + std::string(78 - expected.size(), ' ')) << "row " << r;
        EXPECT_EQ(screen.cell(r, 2).attr, app.att.out_att) << "row " << r;
    }
    EXPECT_EQ(cols(24, 1, 3), "└──");  // the frame stays
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) expected.push_back("CARD " + std::to_string(i));
    EXPECT_EQ(deck(), expected);
}

TEST_F(DeckWriter, ALongCardIsShownCutAtTheFrameButWrittenWhole) {
    const std::string card = std::string(79, 'a') + "b";
    write_card(app, card);
    EXPECT_EQ(cols(14, 2, 79), std::string(78, 'a'));
    EXPECT_EQ(cols(14, 80, 80), "│");
    EXPECT_EQ(deck(), std::vector<std::string>{card});
}

// Splitting keeps keywords of two words together, never cuts quoted text,
// splits lists after a comma, and gives up beyond three lines.
TEST(DeckLines, LongCardsBecomeContinuationLines) {
    struct Case {
        std::string card;
        std::optional<std::vector<std::string>> lines;
    };
    const std::string eighty(80, 'x');
    const std::string values = [] {
        std::string v = "10";
        for (int i = 0; i < 30; ++i) v += " 10";
        return v;
    }();
    const std::string times = [] {
        std::string v = "Time=0.3";
        for (int i = 0; i < 30; ++i) v += ",0.3";
        return v;
    }();
    const std::string prefix = "Task Read Captures Occasions=7 Captures=5 SUMMARY Occasions=77777777777 ";
    const std::vector<Case> cases = {
        {eighty, std::vector<std::string>{eighty}},
        // 26 values (77 columns) and " &", then the other five.
        {values, std::vector<std::string>{values.substr(0, 77) + " &", values.substr(78)}},
        // 18 values and their commas (77 columns) and " &", then the other 13.
        {times, std::vector<std::string>{times.substr(0, 77) + " &", times.substr(77)}},
        // "X Matrix" would reach past column 78: the line ends before "X".
        {prefix + "X Matrix FILE='HARE.DAT'",
         std::vector<std::string>{prefix.substr(0, prefix.size() - 1) + " &", "X Matrix FILE='HARE.DAT'"}},
        // The blank inside the quoted name is no place to split.
        {"Task Read Captures Occasions=7 XY complete " + std::string(30, 'c') + " FILE='my data.dat'",
         std::vector<std::string>{"Task Read Captures Occasions=7 XY complete " + std::string(30, 'c') + " &",
                                  "FILE='my data.dat'"}},
        {std::string(81, 'y'), std::nullopt},
        {values + " " + values + " " + values, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(deck_lines(c.card), c.lines) << c.card;
}

TEST_F(DeckWriter, AContinuedCardShowsEachOfItsLines) {
    std::string card = "10";
    for (int i = 0; i < 30; ++i) card += " 10";
    write_card(app, card);
    const std::vector<std::string> lines = deck();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 79u);
    EXPECT_EQ(cols(14, 2, 79), lines[0].substr(0, 78));  // the "&" lies beyond the frame
    EXPECT_EQ(cols(15, 2, 16), lines[1] + " ");
}

TEST_F(DeckWriter, AppendingRefusesALineThatWouldNotFit) {
    std::string line = std::string(235, 'z');
    keys({'o'});
    EXPECT_FALSE(append_to_line(app, line, " NULL"));
    EXPECT_EQ(line, std::string(235, 'z'));
    EXPECT_TRUE(ever_shown("Card would not fit in the deck (240 columns); not added"));
    std::string short_line = "Task Population Estimate";
    EXPECT_TRUE(append_to_line(app, short_line, " NULL"));
    EXPECT_EQ(short_line, "Task Population Estimate NULL");
}

// A growing card replaces its own row, also once the window has scrolled.
TEST_F(DeckWriter, AGrowingCardKeepsToOneRowAfterScrolling) {
    for (int i = 1; i <= 10; ++i) write_card(app, "CARD " + std::to_string(i));
    show_growing(app, "5", true);
    show_growing(app, "5 100", false);
    show_growing(app, "5 100 60", false);
    write_grown_card(app, "5 100 60");
    EXPECT_EQ(cols(22, 2, 8), "CARD 10");
    EXPECT_EQ(cols(23, 2, 10), "5 100 60 ");
    EXPECT_EQ(deck().back(), "5 100 60");
    EXPECT_EQ(deck().size(), 11u);
}

}  // namespace
}  // namespace ortolan::app::testing
