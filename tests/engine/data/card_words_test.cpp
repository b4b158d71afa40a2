/*
 * Checks that findWord returns the 1-based column at which a keyword starts in a command card, and
 * 0 when the keyword is absent, is only part of a longer word or sits inside quotes.
 */
#include "engine/data/card_words.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/card.h"
#include "support/card_of.h"

namespace ortolan {
namespace {

using testing::cardOf;

// The later keywords stand as words of their own, outside quotes.
TEST(CardWords, FindsWordsOutsideQuotes) {
    struct Case {
        std::string card, word;
        int32_t column;
    };
    // In the third case file= starts at column 20 and its quoted csv at 26, so the answer must be
    // the bare csv at 31.
    const Case cases[] = {
        {"task read captures csv file='a.csv'", "csv", 20},
        {"task read captures file='grid.csv'", "csv", 0},
        {"task read captures file='csv' csv", "csv", 31},
        {"task read captures csvfile", "csv", 0},
        {"task read captures xcsv", "csv", 0},
        {"task read captures (csv)", "csv", 21},
        {"task read captures histories group=2", "group=", 30},
        {"task read captures subgroup=2", "group=", 0},
        {"task read captures group=2", "histories", 0},
        {"csv", "csv", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(findWord(cardOf(c.card), c.word), c.column) << c.card;
}

}  // namespace
}  // namespace ortolan
