/*
 * Exercises the free-format card scanner from single calls up to keyword lookup. FREE1 and DECODE
 * work on a Card passed in and report through their arguments: numbers, count, quoted text with
 * its length, next column and a success flag. FREE takes the next card of the session's deck
 * instead, and FVALUE finds a keyword on session.CARD or falls back to a default. The session
 * tests also check the listing, which receives echoes and warnings.
 */
#include "engine/core/freewk.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/card.h"
#include "engine/core/fvalue.h"
#include "support/card_of.h"
#include "support/session_fixture.h"

namespace ortolan {
namespace {

using testing::cardOf;

struct Scan {
    std::vector<float> numbers;
    std::string text;  // the target after the scan (blank padded)
    int32_t len = 0;
    int32_t icol = 0;
    bool ok = false;
};

// from counts columns from 1 and goes in through icol, which the scan then moves on.
Scan scanAll(const std::string& text, int32_t from = 1, size_t target = 10) {
    const Card card = cardOf(text);
    std::array<float, 120> x{};
    std::string str(target, ' ');
    Scan s;
    int32_t n = 0;
    s.icol = from;
    FREE1(card, std::span<char>(str.data(), str.size()), x, n, s.len, s.icol, s.ok);
    // x has room for 120 numbers; only the first n come from the card, and the zeros behind them
    // are left out.
    s.numbers.assign(x.begin(), x.begin() + n);
    s.text = str;
    return s;
}

TEST(Scanner, ReadsNumbersAcrossSeparators) {
    const Scan s = scanAll("1 2,3 & 4");
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.numbers, (std::vector<float>{1, 2, 3, 4}));
}

TEST(Scanner, QuotedTextKeepsCaseAndBlanksAndIsCutToItsTarget) {
    Scan s = scanAll("'Hello World' 5", 1, 20);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.text, "Hello World         ");
    EXPECT_EQ(s.len, 11);
    EXPECT_EQ(s.numbers, (std::vector<float>{5}));

    s = scanAll("'abcdefghijkl'", 1, 5);
    EXPECT_EQ(s.text, "abcde");
    EXPECT_EQ(s.len, 12);  // the full length between the quotes
}

TEST(Scanner, TwoAdjacentQuotesEndOneTextAndBeginTheNext) {
    // A doubled quote is no escape for a single one: that reading would give ab'cd with length 5
    // instead of cd with length 2.
    const Scan s = scanAll("'ab''cd'", 1, 4);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.text, "cd  ");  // the second text is copied over the first
    EXPECT_EQ(s.len, 2);
}

TEST(Scanner, StopsWithFailure) {
    struct Case {
        std::string text;
        std::vector<float> before;
    };
    const Case cases[] = {
        {"1 'no closing quote", {1}},
        {"1 abc 2", {1}},  // a field that begins with a letter
        {"1 +- 2", {1}},   // number characters that are not a number
        {"1 1.2.3", {1}},
    };
    for (const auto& c : cases) {
        // Numbers read before the bad field stay counted, and nothing after it is read: "1 abc 2"
        // leaves just the 1.
        const Scan s = scanAll(c.text);
        EXPECT_FALSE(s.ok) << c.text;
        EXPECT_EQ(s.numbers, c.before) << c.text;
    }
}

TEST(Scanner, DecodeReadsOneValueAndLeavesTheColumnAfterIt) {
    const Card card = cardOf("x=  42 7");
    std::array<float, 1> x{};
    std::string str(4, ' ');
    // Column 3 is the first after "x=". Blanks fill columns 3 and 4, 42 stands in 5 and 6 and a
    // blank in 7, so the scan stops at 8 with the 7 there unread.
    int32_t n = 0, len = 0, icol = 3;
    bool ok = false;
    DECODE(card, std::span<char>(str.data(), str.size()), x, n, len, icol, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(x[0], 42.0f);
    EXPECT_EQ(icol, 8);  // past the blank that ended the number
}

TEST(Scanner, NumberEndingInTheLastColumnIsRead) {
    // 237 blanks and three digits fill all 240 columns, so no blank follows to end the number.
    std::string text(237, ' ');
    text += "123";
    const Scan s = scanAll(text);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.numbers, (std::vector<float>{123}));
}

TEST(Scanner, MoreNumbersThanTheArrayHoldsFail) {
    const Card card = cardOf("1 2 3");
    std::array<float, 2> x{};
    std::string str(1, ' ');
    int32_t n = 0, len = 0, icol = 1;
    // Starts as true so that the failure has to be written by FREE1 itself.
    bool ok = true;
    FREE1(card, std::span<char>(str.data(), 1), x, n, len, icol, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(n, 2);
}

class FreeAndFvalue : public testing::SessionFixture {};

TEST_F(FreeAndFvalue, FreeReadsAndEchoesTheNextCard) {
    useDeck("1 2,3 & 4\n");
    std::array<float, 120> x{};
    std::string str(8, ' ');
    int32_t n = 0, len = 0;
    bool ok = false;
    FREE(session, std::span<char>(str.data(), str.size()), x, n, len, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(x[3], 4.0f);
    const auto lines = listingLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], " Input---" + testing::padded("1 2,3 & 4", 80));

    // ok is true and n is 4 from the first call, so this one must reset both.
    FREE(session, std::span<char>(str.data(), str.size()), x, n, len, ok);
    EXPECT_FALSE(ok);  // end of the deck
    EXPECT_EQ(n, 0);
}

TEST_F(FreeAndFvalue, ParameterValueForms) {
    struct Case {
        std::string card;
        float expected;
    };
    const Case cases[] = {
        {"occasions=5", 5.0f},   {"occasions= 5", 5.0f}, {"occasions=,5", 5.0f},
        {"seed=1.5e3", 1500.0f}, {"seed=15d2", 1500.0f}, {"occasions='five'", QUOTED_VALUE},
        {"occasions=", 7.0f},    // nothing follows: the default
        {"occasions=''", 7.0f},  // an empty quoted text: the default
    };
    for (const auto& c : cases) {
        session.CARD = cardOf(c.card);
        std::array<char, 80> txt{};
        // The key keeps its "=", as FVALUE expects, so each card in the table needs one.
        const std::string key = c.card.substr(0, c.card.find('=') + 1);
        // The default 7 differs from the 5 and 1500 written on the cards, so it cannot pass for a
        // value that was read.
        EXPECT_EQ(FVALUE(session, key, 7.0f, txt), c.expected) << c.card;
    }
    EXPECT_TRUE(listingLines().empty());  // none of these is worth a message
}

TEST_F(FreeAndFvalue, MissingParameterGivesMessage12AndTheDefault) {
    session.CARD = cardOf("task simulate");
    std::array<char, 80> txt{};
    EXPECT_EQ(FVALUE(session, "population=", 100.0f, txt), 100.0f);
    // The prefix, a blank, the keyword, 100 in G14.6 and " assumed.".
    EXPECT_EQ(listingLines(), (std::vector<std::string>{" **  Warning  ** population=   100.000     assumed."}));
    // LINES is not the number of texts in the listing: it stands at 2 here after one line.
    EXPECT_EQ(session.listing.LINES, 2);
}

TEST_F(FreeAndFvalue, UnreadableParameterGivesMessage13AndTheDefault) {
    // Without quotes, five is a field that begins with a letter, which the scanner refuses; the
    // quoted 'five' gives QUOTED_VALUE and no message.
    session.CARD = cardOf("occasions=five");
    std::array<char, 80> txt{};
    EXPECT_EQ(FVALUE(session, "occasions=", 3.0f, txt), 3.0f);
    EXPECT_EQ(listingLines(), (std::vector<std::string>{" **  Warning  ** Improper specification for occasions=",
                                                        "                  Processing will be attempted."}));
    EXPECT_EQ(session.listing.LINES, 5);
}

}  // namespace
}  // namespace ortolan
