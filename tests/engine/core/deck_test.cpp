#include "engine/core/deck.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/core/line_limit.h"

namespace ortolan {
namespace {

std::string text(const std::array<char, 80>& line) { return std::string(line.begin(), line.end()); }

TEST(Deck, TextLinesAreReadAsTheyStand) {
    // At 103 characters this is longer than a card, which shows that text lines are not cut to 80
    // columns.
    const std::string longLine = "Id\t" + std::string(100, 'x');
    Deck deck;
    deck.openText("Id\tO1;O2\r\n" + longLine + "\n\nlast");
    std::string line;
    ASSERT_TRUE(deck.readTextLine(line));
    EXPECT_EQ(line, "Id\tO1;O2");  // case and tab kept, the carriage return dropped
    ASSERT_TRUE(deck.readTextLine(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(deck.readTextLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(deck.readTextLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(deck.readTextLine(line));
}

TEST(Deck, AnUnreadLineIsReadAgainEitherWay) {
    Deck deck;
    deck.openText("Task Closure\tTest\nnext\n");
    std::string line;
    ASSERT_TRUE(deck.readTextLine(line));
    deck.unreadLine(line);
    std::array<char, 80> card;
    ASSERT_TRUE(deck.readLine(card));
    // 17 characters and 63 blanks fill the 80 columns.
    EXPECT_EQ(text(card), "Task Closure Test" + std::string(63, ' '));  // as a card: the tab is a blank
    ASSERT_TRUE(deck.readTextLine(line));
    deck.unreadLine(line);
    ASSERT_TRUE(deck.readTextLine(line));
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(deck.readLine(card));
}

TEST(Deck, ATextLineBeyondTheLimitEndsTheRun) {
    Deck fits;
    // With its carriage return this line has exactly MAX_LINE_BYTES bytes before the newline.
    fits.openText(std::string(MAX_LINE_BYTES - 1, 'a') + "\r\n");
    std::string line;
    ASSERT_TRUE(fits.readTextLine(line));
    EXPECT_EQ(line.size(), MAX_LINE_BYTES - 1);
    Deck over;
    over.openText(std::string(MAX_LINE_BYTES + 1, 'a') + "\n");
    EXPECT_THROW(over.readTextLine(line), EarlyEnd);
}

// A deck saved by another editor reads as the same cards: with a UTF-8
// byte-order mark (not echoed as part of the first card), as UTF-16 with
// its mark, with bare carriage returns as line ends.
TEST(Deck, DecksReadTheSameWhateverTheirEncodingAndLineEnds) {
    const std::string cards = "title='Grid A'\ntask closure test\n";
    std::string utf16;
    for (char c : "\xFF\xFE" + std::string("title='Grid A'\r\ntask closure test\r\n")) {
        utf16 += c;
        if (static_cast<unsigned char>(c) < 128) utf16 += '\0';
    }
    for (const std::string& deckText :
         {cards, "\xEF\xBB\xBF" + cards, utf16, std::string("title='Grid A'\rtask closure test\r")}) {
        Deck deck;
        deck.openText(deckText);
        std::array<char, 80> card;
        ASSERT_TRUE(deck.readLine(card));
        EXPECT_EQ(text(card), "title='Grid A'" + std::string(66, ' '));
        ASSERT_TRUE(deck.readLine(card));
        EXPECT_EQ(text(card), "task closure test" + std::string(63, ' '));
        EXPECT_FALSE(deck.readLine(card));
    }
}

std::string lineOf(std::string start, size_t bytes) {
    start.resize(bytes, ' ');
    return start;
}

// A line of exactly the limit is read (its first 80 columns); one byte more
// ends the run with a reason naming the line.
TEST(Deck, LinesUpToTheLimitAreReadALongerOneEndsTheRun) {
    Deck deck;
    deck.openText(lineOf("title='long'", MAX_LINE_BYTES) + "\n" + lineOf("task closure test", MAX_LINE_BYTES + 1) +
                  "\n");
    std::array<char, 80> line{};
    ASSERT_TRUE(deck.readLine(line));
    EXPECT_EQ(std::string(line.data(), 12), "title='long'");
    // Caught by hand because EXPECT_THROW would not check the message, which counts lines from 1.
    try {
        deck.readLine(line);
        FAIL() << "the second line was read";
    } catch (const EarlyEnd& end) {
        EXPECT_STREQ(end.what(), "line 2 of the deck is longer than 1048576 bytes");
    }
}

}  // namespace
}  // namespace ortolan
