/*
 * Calls ERRPRT directly and compares the complete records it writes, together with LINES, the
 * count of lines used on the page. The message number selects the text and the follow-up line, and
 * the level is passed alongside it; some messages also take a text, a value or a detail line. The
 * table covers the messages without such extras, and the later tests cover the others and the
 * wrapping of long file names.
 */
#include "engine/core/errprt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session_fixture.h"

namespace ortolan {
namespace {

// A message ends with one of these two or with neither, as 14 and 15 do. The level does not settle
// which: message 3 is an error and still goes on to processing.
constexpr const char* SCANNING = "                  Scanning for a new task card.";
constexpr const char* PROCESSING = "                  Processing will be attempted.";

// Every message of the table with its level, its expected records and the
// lines it adds to the input page (2, plus 1 for "Scanning", 3 for
// "Processing"), written out by hand from the message table.
TEST(Errprt, WritesEveryMessageOfTheTable) {
    // The count in lines is the expected LINES, which is not the number of records: message 1
    // writes four records but counts 2 + 1 = 3, and message 10 also writes four but counts 2 + 3 =
    // 5.
    struct Case {
        int num, lvl;
        std::vector<std::string> expected;
        int lines;
    };
    // Both headings are 16 characters wide and one blank follows them, so 17 blanks put a second
    // line exactly under the start of the message text.
    const std::string E = " ***  ERROR  ***", W = " **  Warning  **", I17(17, ' ');
    // Numbers 12, 13, 19 and 20 are left to the next test because they need a text or a value.
    // Message 15 has no text and gives its heading alone, without the blank record that precedes
    // the others here.
    const Case cases[] = {
        {1, 2, {"", E + " This card should have been a task card,", I17 + "but was not.", SCANNING}, 3},
        {2, 2, {"", E + " Unidentified task specified.", SCANNING}, 3},
        {3, 2, {"", E + " Above card not recognized.", PROCESSING}, 5},
        {4, 2, {"", E + " Parameters on above card incorrectly specified.", SCANNING}, 3},
        {5, 2, {"", E + " Program dimensions exceeded.  see users manual.", SCANNING}, 3},
        {6, 2, {"", E + " Parameter specification disagrees", I17 + "with that specified above.", SCANNING}, 3},
        {7, 2, {"", E + " No captures have been read with task read captures.", SCANNING}, 3},
        {8, 2, {"", E + " Population estimator was not specified.", SCANNING}, 3},
        {9, 2, {"", E + " Not enough grids specified for density estimation.", SCANNING}, 3},
        {10,
         1,
         {"", W + " Appropriate model has been selected,", I17 + "but no estimator is available.", PROCESSING},
         5},
        {11,
         2,
         {"", E + " Task model selection has not been run", I17 + "to select a model for this data.", PROCESSING},
         5},
        {14, 1, {"", W + " Default input type of xy reduced will be used."}, 2},
        {15, 1, {W}, 2},
        {16, 2, {"", E + " Summary of capture data requested,", I17 + "data are not in x/y coords.", SCANNING}, 3},
        {17, 1, {"", W + " Minimum weighted sum of squares was not found.", PROCESSING}, 5},
        {18, 1, {"", W + " More than two continuation cards found.", PROCESSING}, 5},
        {0, 2, {PROCESSING}, 5},  // outside the table: only the follow-up
        {21, 1, {PROCESSING}, 5},
    };
    for (const auto& c : cases) {
        // A new session for every row keeps LINES and the records from adding up across messages.
        testing::TestSession t;
        ERRPRT(t.session.listing, c.num, c.lvl);
        EXPECT_EQ(t.listingLines(), c.expected) << "message " << c.num;
        EXPECT_EQ(t.session.listing.LINES, c.lines) << "message " << c.num;
    }
}

// All four messages go to one listing, so their records follow one another and their counts add
// up.
TEST(Errprt, MessagesWithTextsAndValues) {
    const std::string I17(17, ' ');
    testing::TestSession t;
    Listing& lst = t.session.listing;
    ERRPRT(lst, 12, WARNING, "population=", 100.0f);
    ERRPRT(lst, 13, ERROR_, "format=");
    // The value is written without decimals, as "2.", and the blanks that pad the file name are
    // kept in the output.
    ERRPRT(lst, 19, ERROR_, "ortoin              ", 2.0f);
    // When a ready-made text is given it is printed in place of the number: the line reads
    // "captures= 36" and the 0.0 does not appear.
    ERRPRT(lst, 20, WARNING, "captures=", 0.0f, " 36");
    EXPECT_EQ(t.listingLines(), (std::vector<std::string>{
                                    " **  Warning  ** population=   100.000     assumed.",
                                    " ***  ERROR  *** Improper specification for format=",
                                    PROCESSING,
                                    "",
                                    " ***  ERROR  *** The input file could not be opened.",
                                    I17 + "operating system error number     2.",
                                    I17 + "File was ortoin              ",
                                    PROCESSING,
                                    " **  Warning  ** captures= 36 is assumed.",
                                    PROCESSING,
                                }));
    // Message 12 has no follow-up and counts 2; the other three end with the processing line and
    // count 2 + 3 each, 17 in all.
    EXPECT_EQ(lst.LINES, 2 + 5 + 5 + 5);
}

// A detail line stands where a second line would, before the follow-up,
// and counts as one more line of the page.
TEST(Errprt, ADetailLineFollowsTheMessageText) {
    testing::TestSession t;
    ERRPRT(t.session.listing, 4, ERROR_, MessageDetail{"seed= must be a whole number from 1 to 2147483520."});
    EXPECT_EQ(t.listingLines(), (std::vector<std::string>{
                                    "",
                                    " ***  ERROR  *** Parameters on above card incorrectly specified.",
                                    std::string(17, ' ') + "seed= must be a whole number from 1 to 2147483520.",
                                    "                  Scanning for a new task card.",
                                }));
    // The same message without a detail counts 3 in the table above, so the added line brings it
    // to 4.
    EXPECT_EQ(t.session.listing.LINES, 2 + 1 + 1);
}

TEST(Errprt, LongFileNameIsWrittenThirtyCharactersToALine) {
    testing::TestSession t;
    const std::string name = std::string(30, 'a') + std::string(5, 'b');
    ERRPRT(t.session.listing, 19, ERROR_, name, 2.0f);
    const auto lines = t.listingLines();
    // The lines are indexed below, so the number is settled first: a blank, the heading, the
    // system error, two lines of file name and the follow-up make six.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], std::string(17, ' ') + "File was " + std::string(30, 'a'));
    // The rest of the 35-character name is indented like the line above but does not repeat "File
    // was".
    EXPECT_EQ(lines[4], std::string(17, ' ') + "bbbbb");
}

}  // namespace
}  // namespace ortolan
