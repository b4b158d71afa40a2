/*
 * Exercises the path from a line of csv text to a column layout: detect the separator, split the
 * line into fields, read the header into a CsvColumns, then choose its occasion columns from the
 * first record or from an explicit list. The last two steps must run in that order, because
 * chooseOccasionColumns works on the CsvColumns that readCsvHeader filled and leaves out the
 * identifier, freq and covariate columns found there. Splitting, reading and choosing return an
 * error that tests false on success. Columns are numbered from 1, with 0 standing for none.
 */
#include "engine/data/csv_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/csv_columns.h"

namespace ortolan {
namespace {

std::vector<std::string> texts(const std::vector<CsvField>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.text);
    return out;
}

std::vector<CsvField> split(const std::string& line, char separator) {
    std::vector<CsvField> fields;
    const auto error = splitCsvLine(line, separator, fields);
    // The message is streamed only when the expectation fails, which is when error holds a value,
    // so error-> is not reached on success. EXPECT is used because the fatal ASSERT macros return
    // without a value and do not compile in a function that returns one.
    EXPECT_FALSE(error) << line << ": " << error->message;
    return fields;
}

TEST(CsvLine, DetectsTheSeparatorFromTheHeader) {
    struct Case {
        std::string header;
        // Empty when the header holds no comma, semicolon or tab, as for words parted by blanks or
        // an empty line.
        std::optional<char> separator;
    };
    const Case cases[] = {
        {"id,o1,o2,o3", ','},       {"ID;N1;N2;N3;Weight", ';'},
        {"id\to1\to2", '\t'},       {"\"a,b\";c;d", ';'},  // the comma is quoted
        {"id;o1,o2;o3", ';'},                              // the most frequent wins
        {"id,o1;o2", ','},                                 // as often: comma before semicolon
        {"id o1 o2", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(detectCsvSeparator(c.header), c.separator) << c.header;
}

TEST(CsvLine, SplitsFieldsWithQuotes) {
    struct Case {
        std::string line;
        char separator;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a01,1,0,1", ',', {"a01", "1", "0", "1"}},
        {" a01 , 1 ,0 ,  1  ", ',', {"a01", "1", "0", "1"}},  // blanks around fields go
        {"\"Smith, J\",1,\"0\"", ',', {"Smith, J", "1", "0"}},
        {"\"say \"\"hi\"\"\";1", ';', {"say \"hi\"", "1"}},  // a doubled quote is one
        {"  \" x \"  ;1", ';', {" x ", "1"}},                // blanks inside quotes stay
        {"a\t 1\t0", '\t', {"a", "1", "0"}},                 // tab-separated: blanks trimmed
        {",,", ',', {"", "", ""}},
        {"", ',', {""}},
        {"ab\"c,1", ',', {"ab\"c", "1"}},  // a quote inside a field is text
        {"\"\",1", ',', {"", "1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(split(c.line, c.separator)), c.fields) << c.line;
}

TEST(CsvLine, FieldsKnowTheirColumns) {
    // The column is the character position where the field begins once leading blanks are passed:
    // the comma is at 4 and the blank at 5, so the 1 is at 6. A quoted field counts from its
    // opening quote, here 8, not from the text inside.
    const auto fields = split("a01, 1,\"0\"", ',');
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].column, 1);
    EXPECT_EQ(fields[1].column, 6);
    EXPECT_EQ(fields[2].column, 8);
}

TEST(CsvLine, RefusesBadQuotingNamingTheField) {
    struct Case {
        std::string line;
        // In an error the column is the number of the field, not a character position: the open
        // quote of the first case is character 5 but is reported as 2.
        int32_t field;
        std::string message;
    };
    const Case cases[] = {
        {"a01,\"1,0", 2, "The quoted text is not closed on its line."},
        {"a01,1,\"0\"x", 3, "Text follows the closing quote of the field."},
    };
    for (const auto& c : cases) {
        std::vector<CsvField> fields;
        const auto error = splitCsvLine(c.line, ',', fields);
        ASSERT_TRUE(error) << c.line;
        EXPECT_EQ(error->column, c.field) << c.line;
        EXPECT_EQ(error->message, c.message) << c.line;
    }
}

CsvColumns header(const std::string& line, const std::vector<std::string>& covariates = {}) {
    CsvColumns columns;
    const auto error = readCsvHeader(split(line, ','), covariates, columns);
    EXPECT_FALSE(error) << line;
    return columns;
}

TEST(CsvColumns, FindsTheIdentifierAndFreqColumns) {
    struct Case {
        std::string header;
        // freq is 0 when the header has no such column. Names match without regard to case.
        int32_t id, freq;
    };
    const Case cases[] = {
        {"id,o1,o2,freq", 1, 4},
        {"sex,ID,o1,o2", 2, 0},
        {"animal,o1,o2,Freq", 1, 4},  // no "id": the first column
        {" Id ,FREQ,o1", 1, 2},
    };
    for (const auto& c : cases) {
        const CsvColumns columns = header(c.header);
        EXPECT_EQ(columns.id, c.id) << c.header;
        EXPECT_EQ(columns.freq, c.freq) << c.header;
    }
    // Without an id column the first column would serve as the identifier, but here it is already
    // freq, so the header is refused.
    CsvColumns columns;
    const auto error = readCsvHeader(split("freq,o1,o2", ','), {}, columns);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "The first column is the freq column; name the identifier column id.");
}

// The occasion columns found on the first record: the run of adjacent
// columns after the identifier around the first that holds 0 or 1, over
// those that hold 0, 1 or nothing, the freq and covariate columns left out.
TEST(CsvColumns, FindsTheOccasionColumnsOnTheFirstRecord) {
    struct Case {
        std::string header, first;
        // 0 takes the whole run; a positive t takes its first t columns, so the run 2, 3, 4 with t
        // = 2 gives 2, 3.
        int32_t t;
        std::vector<int32_t> occasions;
        std::vector<std::string> covariates = {};
    };
    // In the fourth case freq holds 3 but is passed over without ending the run, giving 2, 4, 5.
    // In the fifth, weight holds 7 and is an ordinary column, so o3 beyond it is not reached.
    const Case cases[] = {
        {"id,o1,o2,o3", "a,1,0,1", 0, {2, 3, 4}},
        {"id,o1,o2,o3", "a,1,0,1", 2, {2, 3}},
        {"sex,id,weight,o1,o2,o3,note", "f,a,12.5,0,0,1,x", 0, {4, 5, 6}},
        {"id,o1,freq,o2,o3", "a,1,3,0,1", 0, {2, 4, 5}},
        {"id,o1,o2,weight,o3", "a,1,0,7,1", 0, {2, 3}},  // the run ends at weight
        {"o1,id,o2,o3", "1,a,0,1", 0, {3, 4}},           // only columns after the identifier
        // An empty cell does not end the run (it is an empty occasion), at
        // either end of it or inside.
        {"id,o1,o2,o3,o4,o5,o6", "a,1,0,,1,1,0", 0, {2, 3, 4, 5, 6, 7}},
        {"id,o1,o2,o3", "a,,1,0", 0, {2, 3, 4}},
        {"id,o1,o2,o3,o4", "a,1,0,1,", 0, {2, 3, 4, 5}},
        {"id,o1,o2,o3,o4", "a,1,0,1,", 3, {2, 3, 4}},
        // A 0/1 covariate after the occasions is one more occasion unless
        // covariates= names it.
        {"id,o1,o2,o3,male", "a,1,0,1,0", 0, {2, 3, 4, 5}},
        {"id,o1,o2,o3,male", "a,1,0,1,0", 0, {2, 3, 4}, {"MALE"}},
        {"id,o1,o2,male,o3", "a,1,0,1,1", 0, {2, 3, 5}, {"male"}},
    };
    for (const auto& c : cases) {
        CsvColumns columns = header(c.header, c.covariates);
        const auto error = chooseOccasionColumns(columns, {}, split(c.first, ','), c.t);
        ASSERT_FALSE(error) << c.header << ": " << error->message;
        EXPECT_EQ(columns.occasions, c.occasions) << c.header;
    }
}

TEST(CsvColumns, RefusesOccasionColumnsThatCannotBeUsed) {
    struct Case {
        std::string header, first;
        std::vector<int32_t> named;
        int32_t t;
        // The header column at fault, or 0 when no single one can be pointed to. For a run that is
        // too short it is where the run begins: o1 and o2 hold 1 and 0 but w holds 5, so the error
        // is at 2.
        int32_t column;
        std::string message;
        std::vector<std::string> covariates = {};
    };
    const Case cases[] = {
        {"id,a,b", "x,y,z", {}, 0, 0, "No column after the identifier column holds 0 or 1 on the first record."},
        {"id,o1,o2,w",
         "x,1,0,5",
         {},
         3,
         2,
         "Only 2 adjacent columns from here hold 0 or 1 on the first record, not 3; columns= can name the occasion "
         "columns."},
        {"id,o1,o2", "x,1,0", {2, 4}, 0, 0, "columns= names column 4, but the header has 3."},
        {"id,o1,o2", "x,1,0", {1, 2}, 0, 1, "columns= names the identifier column as an occasion."},
        {"id,o1,freq", "x,1,0", {2, 3}, 0, 3, "columns= names the freq column as an occasion."},
        {"id,o1,o2", "x,1,0", {2, 2}, 0, 2, "columns= names this column twice."},
        {"id,o1,w", "x,1,0", {2, 3}, 0, 3, "columns= names the covariate column as an occasion.", {"w"}},
    };
    for (const auto& c : cases) {
        CsvColumns columns = header(c.header, c.covariates);
        const auto error = chooseOccasionColumns(columns, c.named, split(c.first, ','), c.t);
        ASSERT_TRUE(error) << c.header;
        EXPECT_EQ(error->column, c.column) << c.header;
        EXPECT_EQ(error->message, c.message) << c.header;
    }
}

TEST(CsvColumns, CovariatesNameColumnsOfTheHeader) {
    // The result follows the order of the requested names, not of the header: sex is column 5 and
    // weight column 4, hence 5, 4.
    EXPECT_EQ(header("id,o1,o2,Weight,sex", {"sex", "weight"}).covariates, (std::vector<int32_t>{5, 4}));
    struct Case {
        std::string header;
        std::vector<std::string> names;
        int32_t column;
        std::string message;
    };
    const Case cases[] = {
        {"id,o1,o2,weight", {"wieght"}, 0, "covariates= names 'wieght', but the header names no such column."},
        {"id,sex,o1,Sex",
         {"sex"},
         4,
         "covariates= names 'sex', which the header names more than once (columns 2 and 4)."},
        {"id,o1,freq", {"id"}, 1, "covariates= names 'id', the identifier column."},
        {"id,o1,freq", {"freq"}, 3, "covariates= names 'freq', the freq column."},
        {"id,o1,w", {"w", "W"}, 3, "covariates= names 'W' twice."},
    };
    for (const auto& c : cases) {
        CsvColumns columns;
        const auto error = readCsvHeader(split(c.header, ','), c.names, columns);
        ASSERT_TRUE(error) << c.header;
        EXPECT_EQ(error->column, c.column) << c.header;
        EXPECT_EQ(error->message, c.message) << c.header;
    }
}

TEST(CsvColumns, NamedColumnsAreTakenInTheirOrder) {
    CsvColumns columns = header("id,o1,o2,o3");
    // The record holds x, y and z, yet the call succeeds: columns that are named need not hold 0
    // or 1 on the first record to be chosen.
    ASSERT_FALSE(chooseOccasionColumns(columns, {4, 2}, split("a,x,y,z", ','), 0));
    EXPECT_EQ(columns.occasions, (std::vector<int32_t>{4, 2}));
}

}  // namespace
}  // namespace ortolan
