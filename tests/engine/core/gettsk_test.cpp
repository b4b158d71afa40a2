#include "engine/core/gettsk.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace ortolan {
namespace {

using testing::padded;

// Every logical card of a deck, as GETTSK reads them.
std::vector<std::string> readCards(Session& session) {
    std::vector<std::string> out;
    for (GETTSK(session); !session.io.EOF_; GETTSK(session)) out.emplace_back(session.CARD.view());
    return out;
}

class Gettsk : public testing::SessionFixture {
protected:
    std::vector<std::string> cards(const std::string& deck) {
        useDeck(deck);
        return readCards(session);
    }
};

TEST_F(Gettsk, JoinsContinuationLines) {
    struct Case {
        std::string deck;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // "&" followed by blanks only joins the next line; the "&" becomes a blank.
        {"task read &  \nx matrix\n", {padded("task read    ", 80) + padded("x matrix", 160)}},
        // "&" between two letters does not continue the card.
        {"a&b\nc\n", {padded("a&b", 240), padded("c", 240)}},
        // "&" followed later on the line by other text does not either.
        {"a & b\nc\n", {padded("a & b", 240), padded("c", 240)}},
        // Trailing "&"s met by the backward scan all become blanks, even when
        // the scan then stops at other text.
        {"a & x &\nc\n", {padded("a & x", 240), padded("c", 240)}},
        // Two continuations fill the three segments.
        {"one &\ntwo &\nthree\n", {padded("one", 80) + padded("two", 80) + padded("three", 80)}},
    };
    for (const auto& c : cases) {
        testing::TestSession fresh(c.deck);
        EXPECT_EQ(readCards(fresh.session), c.expected) << c.deck;
    }
}

TEST_F(Gettsk, FourthLineEndsTheCardWithMessage18) {
    const auto read = cards("a &\nb &\nc &\nd\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], padded("a", 80) + padded("b", 80) + padded("c", 80));
    EXPECT_EQ(read[1], padded("d", 240));  // the fourth line is a card of its own
    EXPECT_EQ(listingLines(), (std::vector<std::string>{"", " **  Warning  ** More than two continuation cards found.",
                                                        "                  Processing will be attempted."}));
}

TEST_F(Gettsk, LowerCasesOutsideQuotes) {
    const auto read = cards("TASK Title='My Title' AND 'Read Captures'\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], padded("task title='My Title' and 'Read Captures'", 240));
}

TEST_F(Gettsk, EndOfDeckLeavesTheCardUnchanged) {
    useDeck("task closure test\n");
    GETTSK(session);
    const std::string card(session.CARD.view());
    GETTSK(session);
    EXPECT_TRUE(session.io.EOF_);
    EXPECT_EQ(std::string(session.CARD.view()), card);
    GETTSK(session);  // once the end is reached, nothing more is read
    EXPECT_TRUE(session.io.EOF_);
}

TEST_F(Gettsk, DeckEndingInsideAContinuedCardKeepsTheCard) {
    EXPECT_EQ(cards("title='x' &"), (std::vector<std::string>{padded("title='x'", 240)}));
}

TEST_F(Gettsk, NewcrdFalseHandsTheCardBack) {
    useDeck("first\nsecond\n");
    GETTSK(session);
    session.io.NEWCRD = false;
    GETTSK(session);
    EXPECT_EQ(session.CARD.columns(1, 6), "first ");
    EXPECT_TRUE(session.io.NEWCRD);
    GETTSK(session);
    EXPECT_EQ(session.CARD.columns(1, 6), "second");
}

TEST_F(Gettsk, OddBytesAreReadSafely) {
    std::string longLine(200, 'x');
    longLine[79] = 'y';
    std::string deck = "dos line\r\n" + longLine + "\n" + std::string("a\tb\0c", 5) + "\n\xC4\xE9" + "\nlast";
    const auto read = cards(deck);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0], padded("dos line", 240));
    EXPECT_EQ(read[1], padded(std::string(79, 'x') + "y", 240));  // columns beyond 80 ignored
    EXPECT_EQ(read[2], padded("a b c", 240));                     // tab and NUL read as blanks
    EXPECT_EQ(read[3], padded("\xC4\xE9", 240));                  // bytes above 127 kept
    EXPECT_EQ(read[4], padded("last", 240));                      // no final newline
}

}  // namespace
}  // namespace ortolan
