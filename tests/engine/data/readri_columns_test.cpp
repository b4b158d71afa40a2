// Task read captures on csv data: the columns read as occasions named in
// the summary of captures read, and the individual covariates of
// covariates=.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/early_end.h"
#include "support/capture_reading.h"

namespace ortolan {
namespace {

using testing::contains;
using testing::joined;
using testing::readCaptures;
using testing::Strings;
using testing::TestEngine;

const std::string IN(21, ' ');     // the summary's indent
const std::string INNER(23, ' ');  // of the lines that go on under a summary line

// The lines of the summary after "Maximum y grid coordinate", up to the
// empty line that ends it.
Strings linesAfterTheSummary(const Strings& listing) {
    Strings out;
    size_t k = 0;
    while (k < listing.size() && listing[k].find("Maximum y grid coordinate") == std::string::npos) ++k;
    for (++k; k < listing.size() && !listing[k].empty(); ++k) out.push_back(listing[k]);
    return out;
}

TEST(ReadriCsv, TheSummaryNamesTheOccasionColumns) {
    const std::string found = INNER + "(found on the first record; columns= chooses others)";
    struct Case {
        std::string card, records;
        Strings lines;
    };
    const Case cases[] = {
        {"csv",
         "id,night 1,night 2,night 3,night 4,night 5,freq\nm1,1,0,0,1,1,1\n",
         {IN + "Occasion columns 2-6: night 1, night 2, night 3, night 4,", INNER + "night 5", found}},
        {"csv columns=4,2", "id,a,b,c\nx,1,0,0\n", {IN + "Occasion columns 4,2: c, a"}},
        {"csv occasions=2", "id,a,b,c\nx,1,0,0\n", {IN + "Occasion columns 2-3: a, b", found}},
        // A 0/1 column after the occasions is taken for one more, and the
        // summary shows it.
        {"csv", "id,o1,o2,o3,male\nx,1,0,1,0\n", {IN + "Occasion columns 2-5: o1, o2, o3, male", found}},
        {"csv", "id;o1;;o3\nx;1;0;1\n", {IN + "Occasion columns 2-4: o1, (unnamed), o3", found}},
        {"csv", "id,o1,freq,o2,o3\nx,1,2,0,1\n", {IN + "Occasion columns 2,4-5: o1, o2, o3", found}},
    };
    for (const Case& c : cases) {
        TestEngine t("task read captures " + c.card + "\nread input\n" + c.records);
        readCaptures(t);
        EXPECT_EQ(linesAfterTheSummary(t.listingLines()), c.lines) << c.card << "\n" << joined(t.listingLines());
    }
}

// Names too many for one line go on over several, none past column 80.
TEST(ReadriCsv, LongNamesOfOccasionColumnsWrapWithinEightyColumns) {
    std::string header = "id", record = "x";
    for (int k = 1; k <= 18; ++k) {
        header += ",occasion number " + std::to_string(k);
        record += ",1";
    }
    TestEngine t("task read captures csv\nread input\n" + header + "\n" + record + "\n");
    readCaptures(t);
    const Strings lines = linesAfterTheSummary(t.listingLines());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], IN + "Occasion columns 2-19: occasion number 1,");  // one more name: column 81
    EXPECT_EQ(lines[1], INNER + "occasion number 2, occasion number 3, occasion number 4,");
    EXPECT_EQ(lines[3], INNER + "occasion number 8, occasion number 9, occasion number 10,");  // to column 80
    EXPECT_EQ(lines[7], INNER + "occasion number 17, occasion number 18");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// The covariates are kept with each animal, in double; the animals of a
// record with a frequency get its values; a record of no capture is left
// out with its values. Count, mean, min and max by hand over the four
// animals a, r3.1, r3.2 and c: male 1, 0, 0, 1 (mean 0.5); weight 12.5,
// 9.5, 9.5, 15 (mean 46.5 / 4 = 11.625). The numbers are G12.5 fields, as
// gfortran writes them: " 0.50000    ", "  0.0000    ", "  11.625    ".
TEST(ReadriCsv, CovariatesAreKeptWithEachAnimalAndSummarised) {
    TestEngine t(
        "task read captures csv covariates=Male,weight\nread input\n"
        "id,o1,o2,o3,male,weight,freq\n"
        "a,1,0,1,1,12.5,1\n"
        ",0,1,1,0,9.5,2\n"
        "c,1,1,1,1,15,1\n"
        "z,0,0,0,1,99,1\n");
    const auto summary = readCaptures(t);
    const CaptureStore& s = t.session.captures;
    ASSERT_EQ(s.NANIM, 4);
    EXPECT_EQ(s.NOCC, 3);
    EXPECT_EQ(s.covariateNames, (Strings{"male", "weight"}));
    const double male[] = {1, 0, 0, 1}, weight[] = {12.5, 9.5, 9.5, 15};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(s.covariate(k, 1), male[k - 1]) << k;
        EXPECT_EQ(s.covariate(k, 2), weight[k - 1]) << k;
    }
    EXPECT_EQ(testing::idOf(t.session, 2), "r3.1      ");

    const Strings lines = t.listingLines();
    EXPECT_TRUE(contains(lines, " **  Warning  ** 1 record holds no capture; it was left out.\n"));
    EXPECT_EQ(linesAfterTheSummary(lines), (Strings{IN + "Occasion columns 2-4: o1, o2, o3",
                                                    INNER + "(found on the first record; columns= chooses others)",
                                                    IN + "Covariate        Count    Mean         Min         Max",
                                                    INNER + "male               4 0.50000      0.0000      1.0000",
                                                    INNER + "weight             4  11.625      9.5000      15.000"}));

    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->covariates.size(), 2u);
    EXPECT_EQ(summary->covariates[1].name, "weight");
    EXPECT_EQ(summary->covariates[1].count, 4);
    EXPECT_EQ(summary->covariates[1].mean, 11.625);
    EXPECT_EQ(summary->covariates[1].min, 9.5);
    EXPECT_EQ(summary->covariates[1].max, 15.0);
    EXPECT_EQ(summary->recordsLeftOut, 1);
    EXPECT_EQ(summary->animalsLeftOut, 1);
    EXPECT_TRUE(summary->occasionColumnsInferred);
}

// A name as long as the table's name field stands on a line of its own.
TEST(ReadriCsv, ALongCovariateNameHasALineOfItsOwn) {
    TestEngine t(
        "task read captures csv covariates='Body Weight g',length\nread input\n"
        "id,o1,o2,body weight in g,Body weight g,length\na,1,0,8,7,120\n");
    readCaptures(t);
    const Strings lines = linesAfterTheSummary(t.listingLines());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], INNER + "Body weight g      1  7.0000      7.0000      7.0000");  // 13 characters fit
    EXPECT_EQ(lines[4], INNER + "length             1  120.00      120.00      120.00");
    TestEngine longer(
        "task read captures csv covariates='body weight in g'\nread input\n"
        "id,o1,o2,body weight in g\na,1,0,7\n");
    readCaptures(longer);
    const Strings own = linesAfterTheSummary(longer.listingLines());
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[3], INNER + "body weight in g");
    EXPECT_EQ(own[4], INNER + std::string(14, ' ') + "     1  7.0000      7.0000      7.0000");
}

TEST(ReadriCsv, CovariatesThatCannotBeUsed) {
    struct Case {
        std::string card, records, message;
        bool endsTheRun;
    };
    const Case cases[] = {
        {"csv covariates=wieght", "id,o1,o2,weight\na,1,0,5\n",
         " ***  ERROR  *** Record 1 of the in-line data cannot be read.\n"
         "                 covariates= names 'wieght', but the header names no such column.\n",
         true},
        {"csv covariates=weight", "id,o1,o2,weight\na,1,0,5\nb,0,1,heavy\n",
         " ***  ERROR  *** Record 3 of the in-line data, column 4 (weight), cannot be read.\n"
         "                 The covariate holds 'heavy', which is not a number.\n",
         true},
        {"csv covariates=,weight", "id,o1,o2,weight\na,1,0,5\n",
         " ***  ERROR  *** Improper specification for covariates=", false},
        {"csv covariates='weight", "id,o1,o2,weight\na,1,0,5\n",
         " ***  ERROR  *** Improper specification for covariates=", false},
    };
    for (const Case& c : cases) {
        TestEngine t("task read captures " + c.card + "\nread input\n" + c.records);
        if (c.endsTheRun) {
            EXPECT_THROW(readCaptures(t), EarlyEnd) << c.card;
        } else {
            EXPECT_FALSE(readCaptures(t)) << c.card;
        }
        EXPECT_TRUE(contains(t.listingLines(), c.message)) << c.card << "\n" << joined(t.listingLines());
    }
    TestEngine histories("task read captures histories covariates=sex\nread input\n101 1;\n");
    readCaptures(histories);
    EXPECT_TRUE(
        contains(histories.listingLines(), " **  Warning  ** covariates= is not used with the histories layout.\n"));
    EXPECT_TRUE(histories.session.captures.covariateNames.empty());
}

// One typo on the first record (a cell left out, an occasion left empty)
// ends the run naming the record and the column, instead of shortening
// the occasions for every record.
TEST(ReadriCsv, AFirstRecordThatDoesNotFitTheHeaderEndsTheRun) {
    const std::string header = "id,o1,o2,o3,o4,o5,o6\n";
    struct Case {
        std::string first, message;
    };
    const Case cases[] = {
        {"a,1,0\n",
         "Record 2 of the in-line data, column 4 (o3), cannot be read.\n"
         "                 The record has 3 fields; the header names 7 columns.\n"},
        {"a,1,0,,1,1,0\n",
         "Record 2 of the in-line data, column 4 (o3), cannot be read.\n"
         "                 The occasion is empty; only 0 or 1 is allowed.\n"},
    };
    for (const Case& c : cases) {
        TestEngine t("task read captures csv\nread input\n" + header + c.first + "b,1,1,0,0,1,1\n");
        EXPECT_THROW(readCaptures(t), EarlyEnd) << c.first;
        EXPECT_TRUE(contains(t.listingLines(), " ***  ERROR  *** " + c.message)) << joined(t.listingLines());
    }
}

}  // namespace
}  // namespace ortolan
