/*
 * Feeds number lists from a card to readListEnds and checks the count, the first and last values,
 * and any message on the listing. Lists that break a rule are expected to give one message and to
 * keep only the values completed before the error.
 */
#include "engine/density/list_ends.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/card.h"
#include "support/card_of.h"
#include "support/session_fixture.h"

namespace ortolan {
namespace {

using testing::cardOf;

TEST(ListEnds, FirstAndLastValuesOfTheList) {
    struct Case {
        std::string text;  // from column 3, after "x="
        // Counts expanded values, not written items: "1,3-9/2" gives 1, 3, 5, 7, 9, so 5.
        int64_t count;
        int32_t first, last;
        std::string message;  // the one-line message, if any
    };
    // Columns in the messages are card columns: "7-5" fills 3 to 5, and its error names 6, the
    // column just after the field.
    const Case cases[] = {
        {"2-8 y=1-5", 7, 2, 8, ""},
        {"1,3-9/2", 5, 1, 9, ""},
        {"2-9/3", 3, 2, 8, ""},    // 2, 5, 8
        {"1-10/3", 4, 1, 10, ""},  // 1, 4, 7, 10
        {"5,3", 2, 5, 3, ""},      // not sorted
        {"1-25", 25, 1, 25, ""},   // coordinates are not limited to 18 values
        {"3-3", 1, 3, 3, ""},
        {"2.5-8", 1, 2, 2, ""},  // "." ends the list
        {"7-5", 0, 0, 0, " The field ending in col.  6 has numbers reversed."},
        {" 1-4", 0, 0, 0, " The comma in col.  3 must be preceeded by a no."},
        {"1,,2", 1, 1, 1, " The comma in col.  5 must be preceeded by a no."},
        {"3-4/0", 0, 0, 0, " The step ending in col.  8 must be at least 1."},
        {"1-a", 0, 0, 0, " The character 'a' in col.  5 is illegal."},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps earlier messages out of the listing and its line
        // count.
        testing::TestSession test;
        const ListEnds ends = readListEnds(cardOf("x=" + c.text), 3, test.session.listing);
        EXPECT_EQ(ends.count, c.count) << c.text;
        EXPECT_EQ(ends.first, c.first) << c.text;
        EXPECT_EQ(ends.last, c.last) << c.text;
        const auto lines = test.listingLines();
        if (c.message.empty()) {
            EXPECT_TRUE(lines.empty()) << c.text;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_EQ(lines[0], c.message) << c.text;
            EXPECT_EQ(test.session.listing.LINES, 1) << c.text;
        }
    }
}

TEST(ListEnds, ListRunningPastColumn80) {
    testing::TestSession test;
    // The 78 digits fill columns 3 to 80, so no terminator follows and the error names column 81.
    const ListEnds ends = readListEnds(cardOf("x=" + std::string(78, '1')), 3, test.session.listing);
    EXPECT_EQ(ends.count, 0);
    EXPECT_EQ(test.listingLines(), std::vector<std::string>{" The comma in col. 81 must be preceeded by a no."});
}

}  // namespace
}  // namespace ortolan
