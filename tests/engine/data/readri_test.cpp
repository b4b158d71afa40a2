/*
 * Small card decks, and for some tests data files, are fed to READRI, and the tests check what it
 * leaves in the session's capture store, in the listing and in the summary it returns. A deck goes
 * into a TestEngine; then readCaptures takes it through the reading, or the test calls GETTSK for
 * the task card and READRI for the rest, as it must where an exception is expected or a second
 * task follows. A refused option makes READRI return with a message, while an unreadable source or
 * a passed limit ends the run with EarlyEnd. Message texts are compared blank by blank, so a
 * change of wording or spacing in the reader has to be repeated here.
 */
#include "engine/data/readri.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/gettsk.h"
#include "engine/core/line_limit.h"
#include "engine/core/stop_request.h"
#include "engine/core/strprt.h"
#include "engine/data/capture_sources.h"
#include "engine/data/engine.h"
#include "support/capture_reading.h"

namespace ortolan {
namespace {

using namespace std::string_literals;

using testing::contains;
using testing::idOf;
using testing::joined;
using testing::readCaptures;
using testing::rows;
using testing::Strings;
using testing::TestEngine;

// Animals and occasions are counted from 1, so xAt(e, 1, 1) is the first animal on the first
// occasion.
float xAt(const Engine& e, int animal, int occasion) { return e.captures.x(animal, occasion); }

// The format f3.1 puts the decimal point before the last digit of a field that has none. "A01 20
// 05 00-10" therefore splits into A01, 2.0, 0.5, 0.0 and -1.0; the last field needs no blank
// before it because fields go by column. The third record repeats A01 and must not add an animal
// or change the first one's values.
TEST(Readri, XMatrixLayoutInLine) {
    TestEngine t(
        "task read captures occasions=4 x matrix summary\n"
        "format='(a3,4f3.1)'\n"
        "read input\n"
        "A01 20 05 00-10\n"
        "A02 00 10 10 00\n"
        "A01 10 10 10 10\n"
        "task closure test\n");
    readCaptures(t);
    const Engine& e = t.session;
    ASSERT_EQ(e.captures.NANIM, 2);
    EXPECT_EQ(e.captures.NOCC, 4);
    // 2.0 and 0.5 both mean caught and are stored as 1.0; a negative value is kept.
    EXPECT_EQ(xAt(e, 1, 1), 1.0f);
    EXPECT_EQ(xAt(e, 1, 2), 1.0f);
    EXPECT_EQ(xAt(e, 1, 3), 0.0f);
    EXPECT_EQ(xAt(e, 1, 4), -1.0f);
    // A matrix gives one value for each occasion and no separate y, so y comes out equal to x,
    // here -1.0.
    EXPECT_EQ(e.captures.y(1, 4), -1.0f);
    EXPECT_EQ(xAt(e, 2, 2), 1.0f);
    EXPECT_EQ(e.captures.XMAX, 1.0f);
    EXPECT_EQ(e.captures.YMAX, 1.0f);
    EXPECT_TRUE(e.captures.CAPRD);
    // In this layout identifiers arrive in lower case although the deck has A01, and the store
    // pads them with blanks to ten characters. The error message further down shows six characters
    // of the same identifier.
    EXPECT_EQ(std::string(e.captures.ANIMID(1).begin(), e.captures.ANIMID(1).end()), "a01       ");
    EXPECT_FALSE(e.io.NEWCRD);  // the next task card is left for the main loop
    // No card in the deck chooses occasions, and NSEL comes out equal to NOCC.
    EXPECT_EQ(e.occasions.NSEL, 4);

    const auto lines = t.listingLines();
    EXPECT_TRUE(contains(lines,
                         "\n ***  ERROR  ***  'a01   ' occurred in the input 1 more than once.  \n"
                         "                 Only the first occurence used.\n"
                         "                 Record 3 repeats the identifier 'a01' of record 1.\n"));
    // The summary, built from its layout: 21 blanks, the label, the blanks
    // after it and the number (I4 or F8.1).
    const std::string in(21, ' ');
    EXPECT_TRUE(contains(lines, std::string(11, ' ') + "Summary of captures read\n" + in +
                                    "Number of trapping occasions" + std::string(6, ' ') + "   4\n" + in +
                                    "Number of animals captured   " + std::string(5, ' ') + "   2\n" + in +
                                    "Maximum x grid coordinate" + std::string(5, ' ') + "     1.0\n" + in +
                                    "Maximum y grid coordinate" + std::string(5, ' ') + "     1.0\n"));
    // "summary" asks for distances, which data without coordinates lack.
    EXPECT_TRUE(contains(lines, "coordinate          1.0\n\n ***  ERROR  *** Summary of capture data requested,"));
}

// The statistics the report draws: over all occasions and the whole grid,
// worked out by hand from the records (a01 caught on 1 and 2, the -1.0 of
// occasion 4 lies outside the grid; a02 on 2 and 3; the repeated a01 is
// ignored). Nothing of them is printed.
TEST(Readri, SummaryStatisticsOverAllOccasions) {
    // The records are those of the test above, but without "summary" on the card, so that the
    // statistics are seen to be worked out even when no summary is asked for.
    TestEngine t(
        "task read captures occasions=4 x matrix\n"
        "format='(a3,4f3.1)'\n"
        "read input\n"
        "A01 20 05 00-10\n"
        "A02 00 10 10 00\n"
        "A01 10 10 10 10\n");
    GETTSK(t.session);
    STRPRT(t.session);
    const auto summary = READRI(t.session);
    // The assertion ends the test here if READRI returned nothing, since the lines below
    // dereference the result.
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->occasionNumbers, (std::vector<int32_t>{1, 2, 3, 4}));
    // Occasion 1 has a01, occasion 2 both animals, occasion 3 a02 and occasion 4 nobody, because
    // a01's -1.0 there is no capture.
    EXPECT_EQ(summary->n, (std::vector<int32_t>{1, 2, 1, 0}));
    // M has one entry more than there are occasions: entry j counts the different animals caught
    // before occasion j, so it starts at 0, and the fifth entry is the total of 2.
    EXPECT_EQ(summary->M, (std::vector<int32_t>{0, 1, 2, 2, 2}));
    // The entries of u are the steps of M: a01 is new on occasion 1 and a02 on occasion 2, after
    // which nobody new appears.
    EXPECT_EQ(summary->u, (std::vector<int32_t>{1, 1, 0, 0}));
    // Entry k counts the animals caught exactly k times; both animals were caught twice, so only
    // the second entry is not 0.
    EXPECT_EQ(summary->f, (std::vector<int32_t>{0, 2, 0, 0}));
}

// With captures=3 a record holds three groups of occasion, x and y. B01's first record gives (2,3)
// on occasion 1 and (4,4) on occasion 3, and its 9 9 is ignored because the group's occasion is 0.
// Unlike in the matrix layout, a repeated identifier adds to the animal it names, even with B02 in
// between, so NANIM is 2.
TEST(Readri, XyReducedGroupsAcrossRecords) {
    TestEngine t(
        "task read captures occasions=5 captures=3\n"
        "format='(a3,9f3.0)'\n"
        "read input\n"
        "B01  1  2  3  3  4  4  0  9  9\n"  // the third group's occasion 0 ends the record
        "B02  6  1  1  2  0  5  4  7  8\n"  // occasion 6 and x = 0 are refused
        "B01  5 10  2\n"                    // B01 continues
        "title='next'\n");
    readCaptures(t);
    const Engine& e = t.session;
    ASSERT_EQ(e.captures.NANIM, 2);
    EXPECT_EQ(xAt(e, 1, 1), 2.0f);
    EXPECT_EQ(e.captures.y(1, 1), 3.0f);
    EXPECT_EQ(xAt(e, 1, 3), 4.0f);
    EXPECT_EQ(xAt(e, 1, 5), 10.0f);
    EXPECT_EQ(xAt(e, 2, 4), 7.0f);
    EXPECT_EQ(e.captures.y(2, 4), 8.0f);
    // Both refused groups of B02 leave the store at 0: occasion 6 lies beyond occasions=5, and the
    // group for occasion 2 has x = 0. The third group of the same record is still taken, as the
    // checks of occasion 4 show.
    EXPECT_EQ(xAt(e, 2, 1) + xAt(e, 2, 2), 0.0f);
    // The maxima run over all accepted groups and may come from different animals: x = 10 is from
    // B01's second record, y = 8 from B02.
    EXPECT_EQ(e.captures.XMAX, 10.0f);
    EXPECT_EQ(e.captures.YMAX, 8.0f);
    const auto lines = t.listingLines();
    EXPECT_TRUE(contains(lines, " ***  ERROR  ***   animal id ='b02   ' capture =  1  occasion =  6.\n"));
    EXPECT_TRUE(contains(lines, " ***  ERROR  ***  animal id ='b02   ' capture =  2  coordinate =     0.\n"));
    // Message 14: no layout word on the card.
    EXPECT_TRUE(contains(lines, " **  Warning  ** Default input type of xy reduced will be used.\n"));
}

TEST(Readri, NonXyDataHaveUnitCoordinates) {
    // Each f2.0 field is an occasion number, so "c1 1 3" is an animal caught on occasions 1 and 3.
    // The record stops before the third field, which then counts as no capture.
    TestEngine t("task read captures occasions=3 non xy captures=3\nformat='(a2,3f2.0)'\nread input\nc1 1 3\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NANIM, 1);
    EXPECT_EQ(xAt(t.session, 1, 3), 1.0f);
    EXPECT_EQ(t.session.captures.XMAX, 1.0f);
    EXPECT_TRUE(contains(t.listingLines(), "Maximum x grid coordinate" + std::string(5, ' ') + "     1.0"));
}

// Each deck holds a good task first and a faulty one after it. READRI must return from the second
// with a message and without having touched the data of the first.
TEST(Readri, RejectedParametersLeaveTheDataAsTheyWere) {
    struct Case {
        std::string card;
        std::string message;
    };
    // The accepted range of occasions is 2 to 18, so 1 and 19 are the nearest values outside it.
    // In the last case the format is at fault: q is no edit descriptor.
    const Case cases[] = {
        {"task read captures occasions=19 x matrix", " ***  ERROR  *** Improper specification for occasions="},
        {"task read captures occasions=1 x matrix", " ***  ERROR  *** Improper specification for occasions="},
        {"task read captures occasions=5 captures=81", " ***  ERROR  *** Improper specification for captures="},
        {"task read captures occasions=5 x matrix\nformat='(a3,5q2.0)'",
         " ***  ERROR  *** Parameters on above card incorrectly specified."},
    };
    for (const auto& c : cases) {
        TestEngine t("task read captures occasions=2 x matrix\nformat='(a3,2f2.0)'\nread input\nold 1 1\n" + c.card +
                     "\nread input\nnew 1 1 1 1 1\n");
        readCaptures(t);
        // This makes sure that the first task did store its animal; otherwise the checks after the
        // second task would say nothing about data being kept.
        ASSERT_EQ(t.session.captures.NANIM, 1);
        GETTSK(t.session);  // the second task card
        STRPRT(t.session);
        READRI(t.session);
        EXPECT_EQ(t.session.captures.NANIM, 1) << c.card;
        // This is the check that tells the two data sets apart: the refused records also hold one
        // animal, but none of the refused cards asks for 2 occasions.
        EXPECT_EQ(t.session.captures.NOCC, 2) << c.card;
        EXPECT_TRUE(contains(t.listingLines(), c.message)) << c.card << "\n" << joined(t.listingLines());
    }
}

TEST(Readri, UnitFiveIsTheDeckItself) {
    // With file=5 the records follow the parameter cards directly, with no "read input" card, and
    // the next task card ends them.
    TestEngine t(
        "task read captures occasions=2 x matrix file=5\n"
        "format='(a3,2f2.0)' data='On unit 5'\n"
        "ab1 1 1\n"
        "ab2 1 0\n"
        "task closure test\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NANIM, 2);
    EXPECT_EQ(xAt(t.session, 2, 2), 0.0f);
    // Text in quotes on a card keeps its case, unlike the identifiers of this layout.
    EXPECT_EQ(std::string(t.session.captures.DATLBL.begin(), t.session.captures.DATLBL.begin() + 9), "On unit 5");
    EXPECT_FALSE(t.session.io.NEWCRD);
    // The records are not echoed as parameter cards.
    EXPECT_FALSE(contains(t.listingLines(), "Input---ab1"));
}

TEST(Readri, OtherUnitNumbersAreRefused) {
    // Without a format card the default (a3,36f2.0) applies, and "ab1 1 1" is written to fit it.
    // The refused file= costs only a warning, and the reader goes on to the in-line data.
    TestEngine t("task read captures occasions=2 x matrix file=8\nread input\nab1 1 1\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NANIM, 1);  // the in-line data are read
    EXPECT_TRUE(contains(t.listingLines(), " **  Warning  ** Improper specification for file=\n"));
}

// This is the upper end of the range whose first refused value, 19, is tried above. The record has
// a capture on its first and last occasion, so that a lost last column would show.
TEST(Readri, EighteenOccasionsAreAccepted) {
    TestEngine t(
        "task read captures occasions=18 x matrix\nformat='(a3,18f2.0)'\nread input\n"
        "a01 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NOCC, 18);
    EXPECT_EQ(xAt(t.session, 1, 18), 1.0f);
}

// A deck with n animals in the x-matrix layout over t occasions.
std::string manyAnimals(int n, int t) {
    // The identifier takes four columns and each occasion one, so for t = 2 the first record is
    // "000111": animal 0001, caught on both occasions.
    std::string deck = "task read captures x matrix occasions=" + std::to_string(t) + "\nformat='(a4," +
                       std::to_string(t) + "f1.0)'\nread input\n";
    for (int k = 1; k <= n; ++k) {
        char id[16];
        // Padding with zeros keeps the identifier exactly four columns wide, as a4 needs, for n up
        // to 9999.
        std::snprintf(id, sizeof id, "%04d", k);
        deck += id + std::string(static_cast<size_t>(t), '1') + "\n";
    }
    return deck;
}

// The record that passes a limit is named with the limit; the records of
// the text layouts are all read first, so that the message gives how many
// animals there are.
TEST(Readri, DimensionsStopTheRun) {
    // The field passed holds the listing's sentences on the limit that was passed and the record
    // that passed it; it stays empty where the run must go through.
    struct Case {
        int animals, occasions;
        bool stops;
        std::string passed;
    };
    // Two limits hold at once, 500 animals and 8000 animal-occasions. 500 animals on 16 occasions
    // give exactly 8000 and pass; 501 on 2 pass only the first limit. 444 on 18 give 7992, and one
    // animal more gives 8010, far below 500 animals but over the product.
    const Case cases[] = {
        {500, 16, false, ""},
        {501, 2, true,
         " More than 500 animals in the in-line data; the limit is 500.\n"
         " The run stopped at record 501, which gives animal 501.\n"},
        {444, 18, false, ""},
        {445, 18, true,
         " More than 8000 animal-occasions in the in-line data; the limit is 8000.\n"
         " The run stopped at record 445, which gives animal 445 on 18 occasions.\n"},
    };
    for (const auto& c : cases) {
        TestEngine t(manyAnimals(c.animals, c.occasions));
        // GETTSK stays outside EXPECT_THROW, so that the exception can only have come from READRI.
        GETTSK(t.session);
        if (c.stops) {
            EXPECT_THROW(READRI(t.session), EarlyEnd) << c.animals;
            EXPECT_TRUE(contains(t.listingLines(),
                                 "  Dimension problem in READRI subroutine.\n"
                                 " Maximum for the product of animals times the number of  "
                                 "trapping occasions is  8000, and\n"
                                 " maximum number of animals is   500.  Analysis stopped.\n" +
                                     c.passed))
                << c.animals << "\n"
                << joined(t.listingLines());
        } else {
            READRI(t.session);
            EXPECT_EQ(t.session.captures.NANIM, c.animals);
        }
    }
}

TEST(Readri, EmptySourceReadsNoAnimal) {
    // The next task card follows "read input" at once. That is no error: the run goes on, and
    // CAPRD stays false to tell that there are no data.
    TestEngine t("task read captures occasions=3 x matrix\nread input\ntask population estimate null\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NANIM, 0);
    EXPECT_FALSE(t.session.captures.CAPRD);
    // Message 20 names the default format.
    EXPECT_TRUE(
        contains(t.listingLines(), " **  Warning  ** format=(a3,36f2.0)" + std::string(69, ' ') + " is assumed.\n"));
}

// A record of no capture stands for no animal caught: the histories and
// csv layouts leave it out and say how many they left out; the layouts
// read under a format count it as they always did, and say so.
TEST(Readri, RecordsOfNoCaptureAreLeftOutOrCountedWithAWarning) {
    struct Case {
        std::string deck;
        int animals;
        std::string warning;
        // leftOut counts records that never became animals, without counts animals in the store
        // that have no capture. In each case one of the two is 0, since a layout does either the
        // one or the other.
        int32_t leftOut, without;
    };
    // In the first deck "a 000 1" and "000 3" make 2 records of 1 + 3 = 4 animals; "000 0" stands
    // for no animal and is not counted. In the matrix deck a03's only entry is -1, which is no
    // capture, so a01 and a03 make 2. In the last deck d01 has an empty first record but is caught
    // in its second, so only d02 counts.
    const Case cases[] = {
        {"histories\nread input\na 000 1;\nb 101 1;\n000 3;\n/* */ 000 0;\n", 1,
         "2 records hold no capture; they were left out (4 animals).", 2, 0},
        {"csv\nread input\nid,o1,o2\na,0,0\nb,1,0\n", 1, "1 record holds no capture; it was left out.", 1, 0},
        {"occasions=3 x matrix\nformat='(a3,3f2.0)'\nread input\na01 0 0 0\na02 1 0 0\na03 0-1 0\n", 3,
         "2 records hold no capture; they count among the animals captured.", 0, 2},
        {"occasions=2 xy complete\nformat='(a3,4f2.0)'\nread input\nb01 0 0 0 0\nb02 1 1 0 0\n", 2,
         "1 record holds no capture; it counts among the animals captured.", 0, 1},
        // xy reduced: c01's record ends at its first occasion, 0; c03's one
        // capture is refused (occasion 4 of 3); c02 is caught.
        {"occasions=3 captures=1\nformat='(a3,3f2.0)'\nread input\nc01 0 0 0\nc02 1 1 1\nc03 4 1 1\n", 3,
         "2 animals have no capture in their records; they count among the animals captured.", 0, 2},
        {"occasions=3 non xy captures=2\nformat='(a3,2f2.0)'\nread input\nd01 0\nd01 2\nd02 0 0\n", 2,
         "1 animal has no capture in its records; it counts among the animals captured.", 0, 1},
    };
    for (const auto& c : cases) {
        TestEngine t("task read captures " + c.deck);
        const auto summary = readCaptures(t);
        ASSERT_TRUE(summary) << c.deck;
        EXPECT_EQ(t.session.captures.NANIM, c.animals) << c.deck;
        EXPECT_TRUE(contains(t.listingLines(), " **  Warning  ** " + c.warning + "\n")) << joined(t.listingLines());
        EXPECT_EQ(summary->recordsLeftOut, c.leftOut) << c.deck;
        EXPECT_EQ(summary->animalsWithoutCapture, c.without) << c.deck;
    }
    // The opposite case: when every record has a capture, the listing must not mention the matter
    // at all.
    TestEngine caught("task read captures histories\nread input\n101 2;\n");
    readCaptures(caught);
    EXPECT_FALSE(contains(caught.listingLines(), "no capture"));
}

// In-line histories are read as the lines they are: their case is kept,
// tabs separate, and a record may run past column 80.
TEST(ReadriHistories, InLineRecordsAreTheLinesAsWritten) {
    // The dot in "1.01" stands for 0, and its frequency of 2 makes two animals with the history
    // 1001. The record after it has no identifier and no closing semicolon, only tabs, and the
    // last record has frequency 0 and adds nobody. The first line that reads as a task card ends
    // the data.
    TestEngine t(
        "task read captures histories\n"
        "data='Two groups'\n"
        "read input\n"
        "/* Grid B, June\n"
        "   second night rained out */\n"
        "Hare-1 1.01 2;\n"
        "\t0101\t1\n"
        "/*" +
        std::string(90, '-') +
        "*/ HareX 1100 1;\n"
        "1111 0;\n"
        "Task closure test\n");
    readCaptures(t);
    const Engine& e = t.session;
    EXPECT_EQ(e.captures.NOCC, 4);
    EXPECT_EQ(rows(e), (Strings{"1001", "1001", "0101", "1100"}));
    // A frequency above 1 gives each animal the record's identifier with a number after a dot;
    // HareX, with frequency 1, keeps its identifier as it is.
    EXPECT_EQ(idOf(e, 1), "Hare-1.1  ");
    EXPECT_EQ(idOf(e, 2), "Hare-1.2  ");
    // A record without an identifier is named after its number. The two comment lines are records
    // 1 and 2 and Hare-1 is record 3, which makes this one r4.
    EXPECT_EQ(idOf(e, 3), "r4        ");  // records are the lines after "read input"
    EXPECT_EQ(idOf(e, 4), "HareX     ");
    EXPECT_EQ(e.captures.XMAX, 1.0f);
    EXPECT_TRUE(e.captures.CAPRD);
    EXPECT_EQ(std::string(e.captures.DATLBL.begin(), e.captures.DATLBL.begin() + 10), "Two groups");
    EXPECT_EQ(e.occasions.NSEL, 4);
    // The task card after the data is the main loop's next card.
    GETTSK(t.session);
    // The deck has "Task" but the card reads "task": cards are turned to lower case, while the
    // data lines before it kept theirs.
    EXPECT_NE(std::string(t.session.CARD.view()).find("task closure test"), std::string::npos);
    const auto lines = t.listingLines();
    const std::string in(21, ' ');
    EXPECT_TRUE(
        contains(lines, in + "Number of trapping occasions" + std::string(6, ' ') + "   4  (from the first record)\n"));
    // No format, so no word of the default one.
    EXPECT_FALSE(contains(lines, "format="));
}

TEST(ReadriHistories, GroupChoosesTheFrequencyColumn) {
    // The second frequency column holds 1, 0 and 2, so 110 is stored once, 011 not at all and 111
    // twice. The first column would have given five times 110 and twice 011.
    TestEngine t(
        "task read captures histories occasions=3 group=2\nread input\n"
        "110 5 1;\n011 2 0;\n111 0 2;\n");
    readCaptures(t);
    EXPECT_EQ(rows(t.session), (Strings{"110", "111", "111"}));
    // The note on where the number of occasions came from is left out when the card states it with
    // occasions=.
    EXPECT_FALSE(contains(t.listingLines(), "(from"));
}

TEST(ReadriHistories, DuplicateIdentifiersAreReportedAsInOtherLayouts) {
    // The two animals of "ab 11 2" share one record and are no repetition of each other. The
    // second record of ab is dropped whole, so its history 10 is missing from the rows.
    TestEngine t("task read captures histories occasions=2\nread input\nab 11 2;\nab 10 1;\ncd 01 1;\n");
    readCaptures(t);
    EXPECT_EQ(rows(t.session), (Strings{"11", "11", "01"}));
    EXPECT_TRUE(contains(t.listingLines(),
                         "\n ***  ERROR  ***  'ab    ' occurred in the input 1 more than once.  \n"
                         "                 Only the first occurence used.\n"
                         "                 Record 2 repeats the identifier 'ab' of record 1.\n"));
    // The document and the R package see it as an error of its own.
    const auto noted = t.session.listing.takeMessages().messages;
    // The several lines in the listing make one message. The assertion also guards the indexing
    // below.
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].number, 0);
    EXPECT_EQ(noted[0].level, ERROR_);
    EXPECT_EQ(noted[0].text, "Record 2 repeats the identifier 'ab' of record 1; only the first occurrence is used.");
    // Blank lines and comments count as records; the animals of a
    // frequency are numbered after the record.
    TestEngine csv("task read captures csv\nread input\nid,o1,o2,freq\nhare-00012,1,1,3\n\nhare-00012,0,1,1\n");
    // The identifier already fills the ten characters of the store, with no room for a number
    // after it, yet the message must quote it whole and without a number. The header is record 1
    // and the blank line record 3, hence records 2 and 4.
    readCaptures(csv);
    EXPECT_TRUE(
        contains(csv.listingLines(), "                 Record 4 repeats the identifier 'hare-00012' of record 2.\n"));
}

TEST(ReadriHistories, RecordsOfNoAnimalLeaveTheStoreEmpty) {
    // A frequency of 0 is allowed and adds nobody, so a deck of such records ends like an empty
    // source, with no exception.
    TestEngine t("task read captures histories\nread input\n/* none */\n101 0;\n");
    readCaptures(t);
    EXPECT_EQ(t.session.captures.NANIM, 0);
    EXPECT_FALSE(t.session.captures.CAPRD);
    EXPECT_EQ(t.session.captures.XMAX, 0.0f);
}

TEST(ReadriHistories, TheStoresLimitsHoldForFrequencies) {
    struct Case {
        std::string records;
        int animals;
        std::string passed;
    };  // passed: the reason, when it stops
    // Frequencies are added up over all records before the limit is applied: 499 + 2 + 99 gives
    // the 600 of the message, not the 501 at which it was passed. 440 + 5 = 445 animals on 18
    // occasions make 8010. The huge frequency is reported as 1000000000, so the count is capped
    // instead of overflowing.
    const Case cases[] = {
        {"11 499;\n10 1;\n", 500, ""},
        {"11 499;\n10 2;\n01 99;\n", 0, "600 animals in the in-line data (the limit is 500)"},
        {std::string(18, '1') + " 444;\n", 444, ""},
        {std::string(18, '1') + " 440;\n" + std::string(17, '0') + "1 5;\n", 0,
         "445 animals on 18 occasions in the in-line data, 8010 animal-occasions (the limit is 8000)"},
        {"11 99999999999;\n", 0, "1000000000 animals in the in-line data (the limit is 500)"},
    };
    for (const auto& c : cases) {
        TestEngine t("task read captures histories\nread input\n" + c.records);
        GETTSK(t.session);
        if (c.passed.empty()) {
            READRI(t.session);
            EXPECT_EQ(t.session.captures.NANIM, c.animals) << c.records;
            continue;
        }
        try {
            READRI(t.session);
            // Reaching this line means that nothing was thrown. ADD_FAILURE notes it and lets the
            // remaining cases run.
            ADD_FAILURE() << c.records;
        } catch (const EarlyEnd& end) {
            EXPECT_EQ(std::string(end.what()), c.passed);
        }
        // The listing says it in a sentence of its own: "... in-line data; the limit is 500."
        std::string sentence = c.passed;
        // Both strings are 11 characters long. "600 animals in the in-line data (the limit is
        // 500)" becomes "...; the limit is 500)", and the next line turns the closing bracket into
        // the full stop.
        sentence.replace(sentence.find(" (the limit"), 11, "; the limit");
        sentence.back() = '.';
        EXPECT_TRUE(contains(t.listingLines(), " maximum number of animals is   500.  Analysis stopped.\n " + sentence))
            << joined(t.listingLines());
    }
}

// Each record that cannot be read ends the run with a message that names
// the source, the record and the column.
TEST(ReadriHistories, UnreadableRecordsEndTheRun) {
    struct Case {
        std::string card, records, message;
    };
    // Blank lines and headers count as records, which makes the second case record 2. Columns of
    // histories are characters: in "  a 110 1;" the history begins in column 5. Columns of csv are
    // fields: the x of "B;1;x" is its fifth character but is reported as column 3, with the
    // header's name o2. A missing frequency is reported where it was looked for, at the semicolon
    // in column 7.
    const Case cases[] = {
        {"histories occasions=4", "1101 1;\n1131 1;\n",
         "Record 2 of the in-line data, column 3, cannot be read.\n"
         "                 The history '1131' holds '3'; only 0, 1 and '.' are allowed.\n"},
        {"histories occasions=4", "\n  a 110 1;\n",
         "Record 2 of the in-line data, column 5, cannot be read.\n"
         "                 The history '110' has 3 occasions, not 4.\n"},
        {"histories", "1101 2.5;\n", "Record 1 of the in-line data, column 6, cannot be read.\n"},
        {"histories", "1101 -3;\n",
         "Record 1 of the in-line data, column 6, cannot be read.\n"
         "                 The frequency -3 is negative: animals removed at capture do not belong in a closed "
         "population.\n"},
        {"histories group=2", "1101 3;\n",
         "Record 1 of the in-line data, column 7, cannot be read.\n"
         "                 group=2 asks for frequency 2; the record gives 1.\n"},
        {"histories", "1101 1;\n/* open\n",
         "Record 2 of the in-line data, column 1, cannot be read.\n"
         "                 The comment that begins here is not closed.\n"},
        {"csv", "id;o1;o2\nA;1;0\nB;1;x\n",
         "Record 3 of the in-line data, column 3 (o2), cannot be read.\n"
         "                 The occasion holds 'x'; only 0 or 1 is allowed.\n"},
    };
    for (const auto& c : cases) {
        TestEngine t("task read captures " + c.card + "\nread input\n" + c.records);
        GETTSK(t.session);
        EXPECT_THROW(READRI(t.session), EarlyEnd) << c.records;
        const auto lines = t.listingLines();
        EXPECT_TRUE(contains(lines, "\n ***  ERROR  *** " + c.message)) << joined(lines);
        EXPECT_TRUE(contains(lines, "Analysis stopped.")) << c.records;
    }
}

// A faulty option on the card is milder than an unreadable record: READRI returns normally, the
// run can go on with the next task and the earlier data stay. An EarlyEnd here would fail the
// test.
TEST(ReadriHistories, TaskCardOptionsThatCannotBeUsedEndTheTask) {
    struct Case {
        std::string card;
        std::string message;
    };
    // Some values are wrong only in their setting: columns=2-3 names two columns against
    // occasions=3, and columns=2 leaves a single occasion where two are needed. In the doubled
    // comma the column is that of the card: the second comma of "task read captures csv
    // columns=2,,3" is its 34th character.
    const Case cases[] = {
        {"histories group=0", " ***  ERROR  *** Improper specification for group="},
        {"histories group=1.5", " ***  ERROR  *** Improper specification for group="},
        {"histories group='a'", " ***  ERROR  *** Improper specification for group="},
        {"csv occasions=3 columns=2-3", " ***  ERROR  *** Improper specification for columns="},
        {"csv columns=2", " ***  ERROR  *** Improper specification for columns="},
        {"csv columns=2,,3", " The comma in col. 34 must be preceeded by a no."},
        {"histories occasions=19", " ***  ERROR  *** Improper specification for occasions="},
    };
    for (const auto& c : cases) {
        TestEngine t("task read captures histories\nread input\nold 11 1;\ntask read captures " + c.card +
                     "\nread input\nnew 111 1;\n");
        readCaptures(t);
        ASSERT_EQ(t.session.captures.NANIM, 1);
        GETTSK(t.session);
        READRI(t.session);
        // The identifier shows which data the store holds, since both tasks give exactly one
        // animal.
        EXPECT_EQ(idOf(t.session, 1), "old       ") << c.card;
        EXPECT_TRUE(contains(t.listingLines(), c.message)) << c.card << "\n" << joined(t.listingLines());
    }
}

// Keywords of the other layouts are named as not used; "summary" has no
// coordinates to work on.
TEST(ReadriHistories, KeywordsOfOtherLayoutsAreNotUsed) {
    TestEngine t(
        "task read captures histories captures=3 columns=1-3 summary\nformat='(a3,3f2.0)'\n"
        "read input\n110 1;\n");
    readCaptures(t);
    // Neither the unused keywords nor the summary that cannot be made stops the reading; the
    // record is stored all the same.
    EXPECT_EQ(t.session.captures.NANIM, 1);
    const auto lines = t.listingLines();
    EXPECT_TRUE(contains(lines, " **  Warning  ** captures= is not used with the histories layout.\n"));
    EXPECT_TRUE(contains(lines, " **  Warning  ** columns= is not used with the histories layout.\n"));
    EXPECT_TRUE(contains(lines, " **  Warning  ** format= is not used with the histories layout.\n"));
    EXPECT_TRUE(contains(lines, " ***  ERROR  *** Summary of capture data requested,"));
    TestEngine c("task read captures csv group=2\nread input\nid,a,b\nx,1,1\n");
    readCaptures(c);
    EXPECT_TRUE(contains(c.listingLines(), " **  Warning  ** group= is not used with the csv layout.\n"));
}

TEST(ReadriHistories, CsvColumnsNamedOnTheCardSetTheOccasions) {
    // The order on the card is the order of the occasions. Column 4 (c) holds 0 and column 2 (a)
    // holds 1, giving 01; taking the columns in the order of the file would give 10.
    TestEngine t("task read captures csv columns=4,2\nread input\nid,a,b,c\nx,1,0,0\n");
    readCaptures(t);
    EXPECT_EQ(rows(t.session), (Strings{"01"}));
    EXPECT_TRUE(contains(t.listingLines(), "   2  (from columns=)\n"));
}

TEST(ReadriHistories, UnitFiveRecordsFollowTheParameterCards) {
    // HARE and hare are two animals here, because this layout keeps the case of identifiers. If it
    // were folded, the second record would be dropped as a repetition. The title card ends the
    // records.
    TestEngine t("task read captures histories file=5\ndata='On unit 5'\nHARE 101 1;\nhare 011 1;\ntitle='x'\n");
    readCaptures(t);
    EXPECT_EQ(rows(t.session), (Strings{"101", "011"}));
    EXPECT_EQ(idOf(t.session, 1), "HARE      ");
    EXPECT_EQ(idOf(t.session, 2), "hare      ");
    EXPECT_FALSE(contains(t.listingLines(), "Input---HARE"));
}

// The UTF-16 bytes, with their byte-order mark, of a text of ASCII and
// two-byte UTF-8 characters.
std::string utf16(const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t k = 0; k < utf8.size(); ++k) {
        // Plain char may be signed, and then a byte such as 0xC3 would be negative and fail the
        // comparison with 0xC0.
        auto c = static_cast<unsigned char>(utf8[k]);
        unsigned unit = c;
        // The lead byte gives five bits and the next byte six: C3 A9 becomes 3 << 6 | 0x29 = 0xE9.
        // The ++k uses up the second byte, so the loop does not take it for a character of its
        // own. Sequences of three or more bytes would come out wrong.
        if (c >= 0xC0) unit = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++k]) & 0x3Fu);
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // Only the order of the two bytes differs: 0x00E9 is written as 00 E9 in big-endian and E9
        // 00 in little-endian order.
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// Gives each test a directory of its own under /tmp with at most one data file, whose path write
// returns for use in file=. TearDown removes that file and the directory; anything else a test
// creates there it must remove itself.
class ReadriFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ortolan-readri-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The file has to go first, because rmdir removes only an empty directory.
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    // The file name is fixed, so a second call within a test replaces the first file. Binary mode
    // and the explicit size put the bytes down as given, including carriage returns and NUL bytes,
    // on which some tests depend.
    std::string write(const std::string& text) {
        path_ = dir_ + "/grid.dat";
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path_;
    }
    std::string dir_, path_;
};

TEST_F(ReadriFiles, XyCompleteFromAFileWithTheDistanceSummary) {
    // Each record gives an x and a y for every occasion, and 0 0 means not caught. The first line
    // ends in CR LF and the second in LF alone; neither may disturb the last field.
    const std::string path = write("d01 1 1 0 0 4 5\r\nd02 2 2 2 2 2 2\n");
    TestEngine t("task read captures occasions=3 xy complete summary &\n  file='" + path + "'\nformat='(a3,6f2.0)'\n");
    readCaptures(t);
    const Engine& e = t.session;
    ASSERT_EQ(e.captures.NANIM, 2);
    EXPECT_EQ(xAt(e, 1, 3), 4.0f);
    EXPECT_EQ(e.captures.y(1, 3), 5.0f);
    EXPECT_EQ(e.captures.XMAX, 4.0f);
    EXPECT_EQ(e.captures.YMAX, 5.0f);
    // The distance table goes to the results, not to the listing. The 5.0 for d01 is the square
    // root of 3*3 + 4*4, from (1,1) to (4,5), and both animals stand side by side on one line.
    const auto results = t.resultLines();
    // d01: captures at (1,1) and (4,5): distance 5; d02: three captures at one point.
    // Each half: the identifier's 6 characters, 2 blanks, I4, 2 blanks, F7.1,
    // 2 blanks, F7.1, 2 blanks, F6.2 and 3 blanks.
    const std::string d01 =
        "d01     "
        "   2"
        "  "
        "    5.0"
        "  "
        "    5.0"
        "  "
        "  0.00"
        "   ";
    const std::string d02 =
        "d02     "
        "   3"
        "  "
        "    0.0"
        "  "
        "    0.0"
        "  "
        "  0.00"
        "   ";
    EXPECT_TRUE(contains(results, "\n " + d01 + d02 + "\n")) << joined(results);
}

TEST_F(ReadriFiles, MissingFileEndsTheRunNamingIt) {
    // The & at the end of the card continues it on the next line, which leaves room for a long
    // path.
    TestEngine t("task read captures occasions=3 x matrix &\n file='" + dir_ + "/none.dat'\n");
    GETTSK(t.session);
    EXPECT_THROW(READRI(t.session), EarlyEnd);
    EXPECT_TRUE(contains(t.listingLines(), "The capture-data file '" + dir_ + "/none.dat' could not be opened."));
}

TEST_F(ReadriFiles, RecordThatDoesNotFitItsFormatEndsTheRun) {
    // The x stands in the second f2.0 field of record 2. The first record is good, so the message
    // must carry the number of the record at fault.
    const std::string path = write("e01 1 0 1\ne02 1 x 1\n");
    TestEngine t("task read captures occasions=3 x matrix &\n file='" + path + "'\nformat='(a3,3f2.0)'\n");
    GETTSK(t.session);
    EXPECT_THROW(READRI(t.session), EarlyEnd);
    EXPECT_TRUE(
        contains(t.listingLines(), " ***  ERROR  *** Record 2 of the file '" + path + "' does not fit the format."));
}

TEST_F(ReadriFiles, CsvWithByteOrderMarkCrlfAndSemicolons) {
    // The identifier and the frequency are found by the header's names, not by position, and Sex
    // is no occasion. The quotes protect the semicolon in "Smith; J". The next record has no
    // identifier and is the third counting the header, so its two animals become r3.1 and r3.2.
    // The empty last line is skipped.
    const std::string path = write(
        "\xEF\xBB\xBF"
        "Sex;Id;N1;N2;N3;Freq\r\nf;\"Smith; J\";1;0;1;1\r\n;;0;1;1;2\r\n\r\n");
    TestEngine t("task read captures csv &\n file='" + path + "'\n");
    readCaptures(t);
    const Engine& e = t.session;
    EXPECT_EQ(rows(e), (Strings{"101", "011", "011"}));
    EXPECT_EQ(idOf(e, 1), "Smith; J  ");
    EXPECT_EQ(idOf(e, 2), "r3.1      ");
    EXPECT_EQ(idOf(e, 3), "r3.2      ");
}

// Lines of the text layouts are kept whole up to the line limit; a longer
// one ends the run rather than being cut.
TEST_F(ReadriFiles, TextLinesBeyondTheLineLimitEndTheRun) {
    // The record itself is valid and stands behind blanks, so only the length of the line, five
    // bytes over the limit, can be the reason for the end.
    const std::string longLine = std::string(MAX_LINE_BYTES, ' ') + "11 1;\n";
    const std::string path = write("11 1;\n" + longLine);
    TestEngine fromFile("task read captures histories &\n file='" + path + "'\n");
    GETTSK(fromFile.session);
    EXPECT_THROW(READRI(fromFile.session), EarlyEnd);
    TestEngine inLine("task read captures histories\nread input\n11 1;\n" + longLine);
    GETTSK(inLine.session);
    EXPECT_THROW(READRI(inLine.session), EarlyEnd);
    // The record "11 1;" has five characters, which brings this line to exactly the limit.
    TestEngine fits("task read captures histories\nread input\n" + std::string(MAX_LINE_BYTES - 5, ' ') + "11 1;\n");
    readCaptures(fits);
    EXPECT_EQ(fits.session.captures.NANIM, 1);
}

TEST_F(ReadriFiles, UnreadableRecordsNameTheFile) {
    // In "11 x;" the x stands in column 4, where the frequency should be.
    const std::string path = write("11 1;\n11 x;\n");
    TestEngine t("task read captures histories &\n file='" + path + "'\n");
    GETTSK(t.session);
    EXPECT_THROW(READRI(t.session), EarlyEnd);
    EXPECT_TRUE(
        contains(t.listingLines(), " ***  ERROR  *** Record 2 of the file '" + path + "', column 4, cannot be read."));
}

// A record line of exactly the line limit is read; one byte more ends the
// run, naming the file and the line.
TEST_F(ReadriFiles, ARecordLineLongerThanTheLimitEndsTheRun) {
    std::string first = "e01 1 0 1", second = "e02 1 1 1";
    // The blanks after the last field are beyond what the format reads, so the two lines differ in
    // nothing that matters but one byte of length.
    first.resize(MAX_LINE_BYTES, ' ');
    second.resize(MAX_LINE_BYTES + 1, ' ');
    const std::string path = write(first + "\n" + second + "\n");
    TestEngine t("task read captures occasions=3 x matrix &\n file='" + path + "'\nformat='(a3,3f2.0)'\n");
    GETTSK(t.session);
    try {
        READRI(t.session);
        FAIL() << "the long line was read";
    } catch (const EarlyEnd& end) {
        // The message is spelled out with the number, so it has to be changed together with
        // MAX_LINE_BYTES.
        EXPECT_EQ(std::string(end.what()),
                  "line 2 of the capture-data file '" + path + "' is longer than 1048576 bytes");
    }
}

// Files saved by other programs read as the same records: bare carriage
// returns (older spreadsheets), UTF-16 with its byte-order mark (a
// spreadsheet's "Unicode text", tab-separated).
TEST_F(ReadriFiles, LineEndsAndEncodingsOfOtherProgramsReadAlike) {
    struct Case {
        std::string card, bytes;
        Strings rows;
    };
    // The second case mixes all three line ends in one file; its last record has frequency 2 and
    // gives two rows. In the first case there is no frequency, and each record is one animal. The
    // last two cases cover both byte orders, the big-endian one with a letter outside ASCII in a
    // comment.
    const Case cases[] = {
        {"histories", "11\r10\r01\r", {"11", "10", "01"}},
        {"histories", "a 110 1;\r\nb 011 1;\rc 100 2;\n", {"110", "011", "100", "100"}},
        {"csv", "id,o1,o2\ra,1,0\rb,0,1\r", {"10", "01"}},
        {"csv", utf16("id\to1\to2\to3\r\na\t1\t0\t1\r\nb\t0\t1\t1\r\n", false), {"101", "011"}},
        {"histories", utf16("/* \u00e9t\u00e9 */\n011 1;\n", true), {"011"}},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.bytes);
        TestEngine t("task read captures " + c.card + " &\n file='" + path + "'\n");
        readCaptures(t);
        EXPECT_EQ(rows(t.session), c.rows) << c.bytes;
    }
}

// A source that cannot be read to its end: the reason is an error block in
// the listing, as for a file that cannot be opened.
TEST_F(ReadriFiles, AFileThatCannotBeReadToItsEndIsAnErrorInTheListing) {
    // The s suffix keeps the length of the literal. Without it the text would end at the NUL byte,
    // and the file would hold no fault of the kind tested. The NUL follows "b,1" and so is in
    // column 4 of record 3.
    const std::string data = write("id,o1,o2\na,1,0\nb,1\0,1\n"s);
    struct Case {
        // The fields detail and reason tell the same failure twice: detail as the listing words
        // it, reason as the exception carries it.
        std::string path, detail, reason;
    };
    const Case cases[] = {
        {data, "Record 3 holds a NUL byte in column 4; no text does: save the file as text (UTF-8).",
         "record 3 of the capture-data file '" + data +
             "' holds a NUL byte in column 4; no text does: save the file as text (UTF-8)"},
        {dir_, "Line 1 could not be read: Is a directory (operating system error number 21).",
         "the capture-data file '" + dir_ + "' could not be read: Is a directory"},
        {"/dev/zero", "Line 1 is longer than 1048576 bytes.",
         "line 1 of the capture-data file '/dev/zero' is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        TestEngine t("task read captures csv &\n file='" + c.path + "'\n");
        GETTSK(t.session);
        try {
            READRI(t.session);
            ADD_FAILURE() << c.path;
        } catch (const EarlyEnd& end) {
            EXPECT_EQ(std::string(end.what()), c.reason);
        }
        EXPECT_TRUE(contains(t.listingLines(), "\n ***  ERROR  *** The capture-data file '" + c.path +
                                                   "' could not be read to its end.\n"
                                                   "                 " +
                                                   c.detail +
                                                   "\n"
                                                   "                 Analysis stopped.\n"))
            << joined(t.listingLines());
    }
}

// A data file that is a FIFO nobody writes to: a stop request (a signal)
// ends the run while it waits, through the early end.
TEST_F(ReadriFiles, AStopEndsTheWaitForAFifo) {
    const std::string fifo = dir_ + "/data.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TestEngine t("task read captures histories &\n file='" + fifo + "'\n");
    GETTSK(t.session);
    std::thread signal([&] {
        // The pause gives READRI time to reach the FIFO and wait there, so that the request meets
        // it waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The request is made directly with the signal's number; no signal is sent to the process.
        t.session.stop.request(SIGTERM);
    });
    EXPECT_THROW(READRI(t.session), Stopped);
    // The thread uses t by reference and must have ended before t is destroyed; a std::thread
    // destroyed unjoined would also terminate the program.
    signal.join();
    // TearDown knows only the file made by write, and with the FIFO left behind its rmdir would
    // fail.
    unlink(fifo.c_str());
    // A stop is no fault of the data, so the listing must not show an error block for it.
    EXPECT_FALSE(contains(t.listingLines(), "ERROR"));
}

TEST_F(ReadriFiles, ACsvFileWithAHeaderOnlyHoldsNoRecords) {
    // The second text has a line of separators only, which counts as blank and not as a record of
    // an animal without captures.
    for (const std::string& text : {"id,o1,o2\n"s, "\xEF\xBB\xBFid;o1;o2\r\n;;\r\n"s}) {
        const std::string path = write(text);
        TestEngine t("task read captures csv &\n file='" + path + "'\n");
        GETTSK(t.session);
        try {
            READRI(t.session);
            ADD_FAILURE() << text;
        } catch (const EarlyEnd& end) {
            EXPECT_EQ(std::string(end.what()), "no records in the file '" + path + "': no record follows the header.");
        }
        EXPECT_TRUE(contains(t.listingLines(), " ***  ERROR  *** No records in the file '" + path +
                                                   "'.\n"
                                                   "                 No record follows the header.\n"));
    }
}

TEST_F(ReadriFiles, TooManyAnimalsAreCountedAndTheFileNamed) {
    std::string text = "id,o1,o2,o3\n";
    // 600 animals on 3 occasions are 1800 animal-occasions, well under 8000, so only the limit on
    // animals is passed. The message gives 600, which shows that the file was read to its end
    // before the run stopped.
    for (int k = 1; k <= 600; ++k) text += "a" + std::to_string(k) + ",1,0,1\n";
    const std::string path = write(text);
    TestEngine t("task read captures csv &\n file='" + path + "'\n");
    GETTSK(t.session);
    EXPECT_THROW(READRI(t.session), EarlyEnd);
    EXPECT_TRUE(contains(t.listingLines(), "\n 600 animals in the file '" + path + "'; the limit is 500.\n"));
}

}  // namespace
}  // namespace ortolan
