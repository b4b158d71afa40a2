/*
 * Checks the printed listing and what feeds it: page headers, card echoes, the date field, and
 * result records that wait on a stream of their own until COPY appends them to the listing. Both
 * streams draw on one page count, so a result page keeps the number it got when begun, even if it
 * lands after a later listing page. The session tests compare listingLines() with the records
 * expected.
 */
#include "engine/core/listing.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/copy.h"
#include "engine/core/dater.h"
#include "engine/core/strprt.h"
#include "engine/core/title.h"
#include "support/session_fixture.h"

namespace ortolan {
namespace {

using testing::padded;

class ListingTest : public testing::SessionFixture {};

// A header is four records: an empty one, the program line with the page number, the date line and
// the title. The first page opens its program line with a blank, later ones with 1, the Fortran
// carriage control for a new page. Page 2 waits for COPY, hence the order 1, 3, 2.
TEST_F(ListingTest, PageHeadersCountOverBothStreams) {
    session.listing.setTitle("Input and Errors Listing");
    session.listing.DATSTR = {' ', '7', '-', 'J', 'a', 'n', '-', '0', '3', ' '};
    TITLE(session.listing);
    session.listing.setTitle("Results");
    session.results.page();  // page 2, on the result stream
    TITLE(session.listing);  // page 3
    COPY(session);
    // DATSTR has ten characters: its leading blank is the last of these eight, and its trailing
    // blank is the one COPY cuts from page 2.
    const std::string dateLine =
        std::string(34, ' ') + "Program version of 30 Dec 1991" + std::string(8, ' ') + "7-Jan-03 ";
    EXPECT_EQ(listingLines(), (std::vector<std::string>{
                                  "",
                                  " Mark-recapture population and density estimation program               Page   1",
                                  dateLine,
                                  " " + padded("Input and Errors Listing", 80),
                                  "",
                                  "1Mark-recapture population and density estimation program               Page   3",
                                  dateLine,
                                  " " + padded("Results", 80),
                                  // The result page went through COPY: trailing blanks dropped,
                                  // an empty record kept as one blank.
                                  " ",
                                  "1Mark-recapture population and density estimation program               Page   2",
                                  dateLine.substr(0, dateLine.size() - 1),
                                  " Results",
                              }));
}

TEST_F(ListingTest, CopyCutsRecordsAt130ColumnsAndEmptiesTheScratchFile) {
    session.results.line(std::string(140, 'x'));
    session.results.line(" text   ");
    session.results.line("");
    COPY(session);
    COPY(session);  // nothing left to copy
    EXPECT_EQ(listingLines(), (std::vector<std::string>{std::string(130, 'x'), " text", " "}));
}

TEST_F(ListingTest, BoxDrawingCharacterIsWrittenInUtf8) {
    session.listing.write(" \xC4\xC4-");
    EXPECT_EQ(listingLines(), (std::vector<std::string>{" \u2500\u2500-"}));
}

// An in-process caller keeps the whole listing in memory.
TEST(ListingSinks, AListingHeldInMemoryGetsEveryRecordAsTheFileWould) {
    // Declared before the listing so that it outlives the sink that fills it. An empty record adds
    // just its line feed.
    std::string text;
    Listing listing;
    listing.attach(std::make_unique<MemorySink>(text));
    listing.write(" \xC4 first");
    listing.write("");
    EXPECT_TRUE(listing.close());
    EXPECT_EQ(text, " \u2500 first\n\n");
}

TEST_F(ListingTest, EchoShowsNonBlankSegmentsOnly) {
    for (int k = 1; k <= 80; ++k) session.CARD(k) = 'a';
    // Segments are 80 columns wide, counted from 1: column 200 is the 40th of the third (161 to
    // 240), so 39 blanks precede the z and 40 follow. The blank second segment gives no record.
    session.CARD(200) = 'z';
    STRPRT(session);
    EXPECT_EQ(listingLines(),
              (std::vector<std::string>{"", " Input---" + std::string(80, 'a'),
                                        " Input---" + std::string(39, ' ') + "z" + std::string(40, ' ')}));
    EXPECT_EQ(session.listing.LINES, 3);
}

TEST_F(ListingTest, TwentyNinthCardStartsANewInputPage) {
    session.listing.PAGE = 1;  // the first page header is already written
    session.results.line(" result of a task");
    for (int card = 1; card <= 28; ++card) STRPRT(session);
    EXPECT_EQ(session.listing.LINES, 56);
    EXPECT_EQ(listingLines().size(), 56u);  // 28 echoes, no page header yet
    // The echo first brings over the waiting result (index 56), then a four-record header (57 to
    // 60), then its own two records. LINES restarts and counts those two, not the header.
    STRPRT(session);
    const auto lines = listingLines();
    ASSERT_EQ(lines.size(), 56u + 1 + 4 + 2);
    EXPECT_EQ(lines[56], " result of a task");  // results copied before the new page
    EXPECT_EQ(lines[58].substr(0, 57), "1Mark-recapture population and density estimation program");
    EXPECT_EQ(session.listing.LINES, 2);
    EXPECT_EQ(session.listing.PAGE, 2);
}

TEST(Dater, FormatsDayMonthAndTwoDigitYear) {
    struct Case {
        int day, month, year;
        std::string expected;
    };
    const Case cases[] = {
        {5, 3, 1991, " 5-Mar-91 "},
        {7, 1, 2003, " 7-Jan-03 "},
        {31, 12, 2026, "31-Dec-26 "},
        {22, 12, 2000, "22-Dec-00 "},
    };
    for (const auto& c : cases) {
        std::tm date{};
        date.tm_mday = c.day;
        // tm_mon counts from 0 and tm_year from 1900: 7 January 2003 is 0 and 103, printed as Jan
        // and 03.
        date.tm_mon = c.month - 1;
        date.tm_year = c.year - 1900;
        const auto text = formatDate(date);
        EXPECT_EQ(std::string(text.begin(), text.end()), c.expected);
    }
}

TEST(Dater, SourceDateEpochFixesTheDate) {
    ::setenv("SOURCE_DATE_EPOCH", "1041897600", 1);  // 2003-01-07 00:00:00 UTC
    std::array<char, 10> text{};
    // The environment belongs to the whole process, so the variable is set just for this call and
    // removed before other tests run.
    DATER(text);
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(std::string(text.begin(), text.end()), " 7-Jan-03 ");
}

TEST(MemoryResults, KeepsPageBreaksAsMarkersUntilReplayed) {
    MemoryResultWriter memory;
    memory.page();
    memory.line(" estimate");
    EXPECT_EQ(memory.lines(), (std::vector<std::string>{"<page>", " estimate"}));

    testing::TestSession t;
    t.session.listing.PAGE = 4;
    // The marker becomes a real header here: the page count goes from 4 to 5, and COPY delivers
    // four header records and the estimate.
    memory.replayInto(t.session.results);
    COPY(t.session);
    const auto lines = t.listingLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), "   5");  // numbered when replayed
    EXPECT_EQ(lines[4], " estimate");
}

}  // namespace
}  // namespace ortolan
