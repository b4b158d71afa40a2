/*
 * Tests the handling of single lines of capture histories: parseHistoryRecord turns a line into a
 * record, a blank or an error with a column, and BlockComments overwrites comments with blanks.
 * Blanking keeps the length of the line, so a column found in the blanked text is also the column
 * in the text as written. BlockComments carries an open comment from one line to the next, so one
 * object must be given the lines in order.
 */
#include "engine/data/history_record.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/data/block_comments.h"

namespace ortolan {
namespace {

using Status = HistoryParse::Status;

// Records that are read: which field is the identifier, the history as
// stored ('.' as 0) and the frequency of the chosen group.
TEST(HistoryRecord, ReadsIdentifierHistoryAndFrequency) {
    struct Case {
        std::string text;
        int32_t t, group;
        std::string id, history;
        int64_t frequency;
    };
    // The length t tells an identifier from a history when both are digits: with t = 4, 11 is too
    // short to be the history, so 0110 is. In "0110 10;" the second field is too short, so it is
    // the frequency. The long row of nines does not fit int64_t and is held at FREQUENCY_CEILING.
    const Case cases[] = {
        {"11010 2;", 5, 1, "", "11010", 2},
        {"11010", 5, 1, "", "11010", 1},  // no frequency: one animal
        {"11010;", 5, 1, "", "11010", 1},
        {"  1.0.1\t3 ;  ", 5, 1, "", "10001", 3},  // '.' is not caught; tabs separate
        {"hare12 01101 1;", 5, 1, "hare12", "01101", 1},
        {"A-7 00011 4 9;", 5, 2, "A-7", "00011", 9},  // the second group
        {"00011 4 0 9;", 5, 2, "", "00011", 0},
        {"11 0110 5;", 4, 1, "11", "0110", 5},      // a history of 4 occasions follows "11"
        {"1101 0110 5;", 4, 1, "1101", "0110", 5},  // two histories: the first is the identifier
        {"0110 10;", 4, 1, "", "0110", 10},
        {"1234 0110 1;", 4, 1, "1234", "0110", 1},  // t digits before a history
        {"0110 +7;", 4, 1, "", "0110", 7},
        {"0110 99999999999999999999;", 4, 1, "", "0110", FREQUENCY_CEILING},
        // t not known yet: the first field's length stands for it.
        {"101 2;", 0, 1, "", "101", 2},
        {"101 110 2;", 0, 1, "101", "110", 2},
        {"a1 101 2;", 0, 1, "a1", "101", 2},
        {"1 5;", 0, 1, "", "1", 5},
    };
    for (const auto& c : cases) {
        const HistoryParse p = parseHistoryRecord(c.text, c.t, c.group);
        ASSERT_EQ(p.status, Status::Record) << c.text << ": " << p.error.message;
        EXPECT_EQ(p.record.id, c.id) << c.text;
        EXPECT_EQ(p.record.history, c.history) << c.text;
        EXPECT_EQ(p.record.frequency, c.frequency) << c.text;
    }
}

TEST(HistoryRecord, BlankRecordsAreSkipped) {
    for (const std::string text : {"", "   ", "\t \t"}) {
        EXPECT_EQ(parseHistoryRecord(text, 5, 1).status, Status::Blank) << "'" << text << "'";
    }
}

// Records that are refused, with the column (counted by hand) and the message.
TEST(HistoryRecord, RefusesBadRecordsNamingTheColumn) {
    struct Case {
        std::string text;
        int32_t t, group, column;
        std::string message;
    };
    // In the first case the history starts at column 5 and its 2 is the fourth digit, so the error
    // is at 8. Something missing is reported where it should have stood: at the ';' in column 10
    // for a third frequency, or at 4, just past the end of a01.
    const Case cases[] = {
        {"a01 11021 1;", 5, 1, 8, "The history '11021' holds '2'; only 0, 1 and '.' are allowed."},
        {"11021 1;", 5, 1, 4, "The history '11021' holds '2'; only 0, 1 and '.' are allowed."},
        {"1101 1;", 5, 1, 1, "The history '1101' has 4 occasions, not 5."},
        {"a01 1;", 5, 1, 5, "The history '1' has 1 occasion, not 5."},
        {"110101 1;", 5, 1, 1, "The history '110101' has 6 occasions, not 5."},
        {"a01", 5, 1, 4, "No capture history follows the identifier 'a01'."},
        {"11010 1.5;", 5, 1, 7, "The frequency '1.5' is not a whole number."},
        {"11010 2 x;", 5, 1, 9, "The frequency 'x' is not a whole number."},  // every group is checked
        {"11010 -1;", 5, 1, 7,
         "The frequency -1 is negative: animals removed at capture do not belong in a closed population."},
        {"11010 2 3;", 5, 3, 10, "group=3 asks for frequency 3; the record gives 2."},
        {"11010;", 5, 2, 6, "group=2 asks for frequency 2; the record gives 0."},
        {"11010 1; 01010 1;", 5, 1, 10, "Text follows the ';' that ends the record."},
        {"  ;", 5, 1, 3, "The record holds no capture history."},
    };
    for (const auto& c : cases) {
        const HistoryParse p = parseHistoryRecord(c.text, c.t, c.group);
        ASSERT_EQ(p.status, Status::Error) << c.text;
        EXPECT_EQ(p.error.column, c.column) << c.text;
        EXPECT_EQ(p.error.message, c.message) << c.text;
    }
}

TEST(HistoryRecord, ANegativeFrequencyOfAnotherGroupIsNoError) {
    // Only the sign of the chosen group matters: -2 belongs to group 1, and group 2 gives 3.
    const HistoryParse p = parseHistoryRecord("11010 -2 3;", 5, 2);
    ASSERT_EQ(p.status, Status::Record);
    EXPECT_EQ(p.record.frequency, 3);
}

TEST(BlockComments, BlanksCommentsKeepingTheColumns) {
    BlockComments c;
    std::string lines[] = {"/* a */11010 1; /* b", " still b */ 01010 2", "/**/0011/*x*/1 1", "*/ 1"};
    EXPECT_FALSE(c.blank(lines[0], 1));
    EXPECT_EQ(lines[0], "       11010 1;     ");
    EXPECT_TRUE(c.open());
    EXPECT_EQ(c.openedRecord(), 1);
    EXPECT_EQ(c.openedColumn(), 17);
    // The comment opened on the first line is still open here, so the text is blanked up to the
    // closing mark although this line has no opening of its own.
    EXPECT_FALSE(c.blank(lines[1], 2));
    EXPECT_EQ(lines[1], "            01010 2");
    EXPECT_FALSE(c.open());
    EXPECT_FALSE(c.blank(lines[2], 3));
    EXPECT_EQ(lines[2], "    0011     1 1");
    const auto stray = c.blank(lines[3], 4);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->column, 1);
    EXPECT_EQ(stray->message, "'*/' closes no comment.");
}

TEST(BlockComments, ASlashAfterTheOpeningDoesNotCloseIt) {
    BlockComments c;
    // Were the star of the opening reused for a closing mark, the comment would end at column 3
    // and leave 11 in the text. It runs to columns 8 and 9 instead, so only the 1 at column 10
    // remains.
    std::string line = "/*/ 11 */1";
    EXPECT_FALSE(c.blank(line, 1));
    EXPECT_EQ(line, "         1");
    EXPECT_FALSE(c.open());
}

}  // namespace
}  // namespace ortolan
