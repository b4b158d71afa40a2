/*
 * Runs the occasion-list parser on cards held in memory and compares both the occasions it stores
 * and the listing lines it writes. The helper builds a fresh session per card, copies the text in,
 * calls VARSEL just past the keyword and gathers the outcome into one value. The table covers
 * ranges, steps, terminators and single errors, and two further tests cover the end of the card
 * and a smaller occasion limit.
 */
#include "engine/data/varsel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace ortolan {
namespace {

struct Parsed {
    std::vector<int32_t> occasions;
    std::vector<std::string> messages;
};

// Parses the list that follows "occasions=" on a card, with 18 occasions read.
Parsed parse(const std::string& card, int32_t maxOccasion = 18) {
    testing::TestSession t;
    for (size_t k = 0; k < card.size(); ++k) t.session.CARD.text[k] = card[k];
    const size_t at = card.find("occasions=");
    OccasionList list;
    // find gives a zero-based offset, while VARSEL takes a column counted from 1: add 1 for that
    // and 10 for the length of "occasions=". A keyword at offset 0 gives column 11.
    VARSEL(list, t.session.CARD, static_cast<int32_t>(at) + 1 + 10, maxOccasion, t.session.listing);
    Parsed p;
    // OCCLST is indexed from 1, and NSEL is its last filled entry.
    for (int j = 1; j <= list.NSEL; ++j) p.occasions.push_back(list.OCCLST(j));
    p.messages = t.listingLines();
    EXPECT_EQ(t.session.listing.LINES, static_cast<int32_t>(p.messages.size())) << card;
    return p;
}

// Lists and messages worked out by hand from the list syntax; the list
// starts in column 11 ("occasions=" in columns 1..10).
TEST(Varsel, ReadsListsAndReportsTheirErrors) {
    struct Case {
        std::string card;
        std::vector<int32_t> occasions;
        std::string message;
    };
    // Occasions stored before an error stay in the list, so "1,19 " still yields 1. For numbers
    // the reported column is that of the character after the last digit: 19 fills columns 13 and
    // 14, hence 15.
    const Case cases[] = {
        {"occasions=1-5,7 ", {1, 2, 3, 4, 5, 7}, ""},
        {"occasions=1-10/3 ", {1, 4, 7, 10}, ""},
        {"occasions=2-9/3.", {2, 5, 8}, ""},
        {"occasions=5,3 ", {5, 3}, ""},
        {"occasions=3-3 ", {3}, ""},
        {"occasions=7-5 ", {}, " The field ending in col. 14 has numbers reversed."},
        {"occasions= 1", {}, " The comma in col. 11 must be preceeded by a no."},
        {"occasions=1,,2 ", {1}, " The comma in col. 13 must be preceeded by a no."},
        {"occasions=1-5/ ", {}, " The comma in col. 15 must be preceeded by a no."},
        {"occasions=1,-2 ", {1}, " The dash in col. 13 must be preceeded by a no."},
        {"occasions=1,x ", {1}, " The character 'x' in col. 13 is illegal."},
        {"occasions=4/2 ", {}, " / must be associated with n-m/i field. "},
        {"occasions=1-/2 ", {}, " / must be preceeded by a number.       "},
        {"occasions=1-4/0 ", {}, " The step ending in col. 16 must be at least 1."},
        {"occasions=1,19 ", {1}, " The occasion ending in col. 15 is not between 1 and 18."},
        {"occasions=0 ", {}, " The occasion ending in col. 12 is not between 1 and 18."},
        {"occasions=1-18,3 ",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         " The list ending in col. 17 has more than 18 occasions."},
        {"occasions=99999999999999 ", {}, " The occasion ending in col. 25 is not between 1 and 18."},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.card);
        EXPECT_EQ(p.occasions, c.occasions) << c.card;
        // Comparing whole vectors also fails on a second, unexpected message.
        EXPECT_EQ(p.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.card;
    }
}

TEST(Varsel, ListRunningToColumn80WithoutAnEndIsReportedForColumn81) {
    // 10 keyword characters, 69 zeros and the 1 fill exactly 80 columns, leaving no terminator.
    const std::string card = "occasions=" + std::string(69, '0') + "1";  // one number to column 80
    const Parsed p = parse(card);
    EXPECT_EQ(p.messages, (std::vector<std::string>{" The comma in col. 81 must be preceeded by a no."}));
}

TEST(Varsel, OccasionsAreCheckedAgainstTheOccasionsRead) {
    // Only the 6 exceeds the limit, so 1 to 5 are kept.
    const Parsed p = parse("occasions=1-6 ", 5);
    EXPECT_EQ(p.occasions, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(p.messages, (std::vector<std::string>{" The occasion ending in col. 14 is not between 1 and  5."}));
}

}  // namespace
}  // namespace ortolan
