/*
 * Runs whole inputs through the two record readers, one for the histories layout and one for csv,
 * and compares what they hand out. The helpers put the lines in a VectorRecordSource, build a
 * reader on it and let readAll flatten the results into strings, so one expected list covers the
 * records, their order and the way the input ended. Record numbers count every input line, skipped
 * ones included, so an error points at its place in the data. Records come one at a time, so good
 * ones are handed out before an error found later.
 */
#include "engine/data/history_readers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

using Status = HistoryRead::Status;

// What a reader hands out, one line per record: "record:id:history:frequency",
// and at its end "end t=T", "no records: message" or "error
// record:column(name): message".
std::vector<std::string> readAll(HistoryReader& reader) {
    std::vector<std::string> out;
    for (;;) {
        const HistoryRead r = reader.next();
        if (r.status == Status::Record) {
            out.push_back(std::to_string(r.record) + ":" + r.animal.id + ":" + r.animal.history + ":" +
                          std::to_string(r.animal.frequency));
            continue;
        }
        if (r.status == Status::End) {
            // The number of occasions is asked for at the end because with t = 0 the reader learns
            // it from the data.
            out.push_back("end t=" + std::to_string(reader.occasions()));
        } else if (r.status == Status::NoRecords) {
            out.push_back("no records: " + r.error.message);
        } else {
            // The name is empty for an error that belongs to no header column, such as a field
            // beyond the last one.
            std::string name = r.error.columnName.empty() ? "" : "(" + r.error.columnName + ")";
            out.push_back("error " + std::to_string(r.record) + ":" + std::to_string(r.error.column) + name + ": " +
                          r.error.message);
        }
        return out;
    }
}

std::vector<std::string> histories(std::vector<std::string> lines, int32_t t = 0, int32_t group = 1) {
    VectorRecordSource source(std::move(lines));
    return readAll(*makeHistoriesReader(source, t, group));
}

std::vector<std::string> csv(std::vector<std::string> lines, int32_t t = 0, std::vector<int32_t> columns = {}) {
    VectorRecordSource source(std::move(lines));
    return readAll(*makeCsvReader(source, t, std::move(columns)));
}

using Lines = std::vector<std::string>;

TEST(HistoriesReader, SkipsCommentsBlankLinesAndTheByteOrderMark) {
    // The comment spans the first two lines and the third is empty, so the first record is number
    // 4. Its second frequency is 0, and the reader still hands it out instead of dropping it.
    EXPECT_EQ(histories({"\xEF\xBB\xBF/* two grids", "   of mice */", "", "a1 1101 2 0;", "/**/ 0.11 1 1;"}, 0, 2),
              (Lines{"4:a1:1101:0", "5::0011:1", "end t=4"}));
}

TEST(HistoriesReader, TakesTheOccasionsFromTheFirstRecordWhenNotGiven) {
    EXPECT_EQ(histories({"110 1;", "1101 1;"}),
              (Lines{"1::110:1", "error 2:1: The history '1101' has 4 occasions, not 3."}));
    EXPECT_EQ(histories({"1 5;"}), (Lines{"error 1:1: The first record gives 1 occasion; from 2 to 18 can be read."}));
    EXPECT_EQ(histories({std::string(19, '1')}),
              (Lines{"error 1:1: The first record gives 19 occasions; from 2 to 18 can be read."}));
    EXPECT_EQ(histories({std::string(18, '1')}), (Lines{"1::" + std::string(18, '1') + ":1", "end t=18"}));
    EXPECT_EQ(histories({}), (Lines{"no records: No line holds a capture history."}));
    EXPECT_EQ(histories({"/* only", "a comment */", ""}), (Lines{"no records: No line holds a capture history."}));
}

TEST(HistoriesReader, ACommentLeftOpenIsAnErrorWhereItBegins) {
    // The open comment swallows the third line, and only the end of the input shows that it is
    // never closed. Record 2 has been handed out by then, and the error goes back to column 9,
    // where the comment starts.
    EXPECT_EQ(histories({"1101 1;", "0110 1; /* the rest", "1111 1;"}, 4),
              (Lines{"1::1101:1", "2::0110:1", "error 2:9: The comment that begins here is not closed."}));
}

TEST(CsvReader, ReadsRecordsAfterTheHeader) {
    EXPECT_EQ(csv({"\xEF\xBB\xBF", "ID;Weight;N1;N2;N3;Freq", "a1;12,5;1;0;1;2", ";;;;;", "  ", ";;0;1;1;1"}),
              (Lines{"3:a1:101:2", "6::011:1", "end t=3"}));
    EXPECT_EQ(csv({"id\to1\to2", "\"x\ty\"\t1\t0"}), (Lines{"2:x\ty:10:1", "end t=2"}));
    EXPECT_EQ(csv({"id,a,b,c", "z,0,1,1"}, 0, {4, 2}), (Lines{"2:z:10:1", "end t=2"}));
}

TEST(CsvReader, RefusesRecordsThatDoNotFitTheHeader) {
    struct Case {
        Lines lines;
        int32_t t;
        // Only the last line handed out is compared, so good records before the error are not
        // listed here.
        std::string outcome;
    };
    // A record with too few fields is reported at the first column it lacks, so three fields under
    // seven names give 4(o3). One with too many is reported at the first field past the header,
    // which has no name to show.
    const Case cases[] = {
        {{"id o1 o2", "a 1 0"},
         0,
         "error 1:0: The header row names no columns: no comma, semicolon or tab separates them."},
        {{"id,o1,o2", "a,1,0", "b,1,2"}, 2, "error 3:3(o2): The occasion holds '2'; only 0 or 1 is allowed."},
        {{"id,o1,o2", "a,1,2"},
         2,
         "error 2:2(o1): Only 1 column from here holds 0 or 1 on the first record, not 2; columns= can name the "
         "occasion columns."},
        {{"id,o1,o2", "a,1,0", "b,1,"}, 0, "error 3:3(o2): The occasion is empty; only 0 or 1 is allowed."},
        {{"id,o1,o2", "a,1,0", "b,1"}, 0, "error 3:3(o2): The record has 2 fields; the header names 3 columns."},
        {{"id,o1,o2", "a,1,0,,x"}, 0, "error 2:4: The record has 5 fields; the header names 3 columns."},
        {{"id,o1,o2,freq", "a,1,0,2.5"}, 0, "error 2:4(freq): The frequency '2.5' is not a whole number."},
        {{"id,o1,o2,freq", "a,1,0,-1"},
         0,
         "error 2:4(freq): The frequency -1 is negative: animals removed at capture do not belong in a closed "
         "population."},
        {{"id,o1,o2", "\"a,1,0"}, 0, "error 2:1(id): The quoted text is not closed on its line."},
        // The first record is held to the header as every other one is: a
        // short first record or an empty occasion on it does not shorten
        // the occasions.
        {{"id,o1,o2,o3,o4,o5,o6", "a,1,0"}, 0, "error 2:4(o3): The record has 3 fields; the header names 7 columns."},
        {{"id,o1,o2,o3,o4,o5,o6", "a,1,0,,1,1,0"}, 0, "error 2:4(o3): The occasion is empty; only 0 or 1 is allowed."},
        {{"id,o1,o2,o3,o4,o5,o6", "a,1,0,1,1,1,"}, 0, "error 2:7(o6): The occasion is empty; only 0 or 1 is allowed."},
        {{"id,o1,o2", "a,1,0,"}, 0, "error 2:4: The record has 4 fields; the header names 3 columns."},
        {{"id,o1,o2", "", ",,", "a,1,0", "b,1,1,"},
         0,
         "error 5:4: The record has 4 fields; the header names 3 columns."},
        {{"id;o1;o2"}, 0, "no records: No record follows the header."},
        {{"id;o1;o2", ";;", " "}, 2, "no records: No record follows the header."},
        {{"", "  "}, 0, "no records: It holds neither a header nor records."},
    };
    for (const auto& c : cases) {
        const Lines out = csv(c.lines, c.t);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), c.outcome) << c.lines[0];
    }
}

// Covariate values as spreadsheets write them, the decimal comma included
// where the comma does not separate the fields.
TEST(CsvReader, CovariatesAreNumbersKeptInDouble) {
    const auto values = [](Lines lines, std::vector<std::string> names) {
        VectorRecordSource source(std::move(lines));
        const auto reader = makeCsvReader(source, 0, {}, std::move(names));
        std::vector<std::vector<double>> out;
        for (HistoryRead r = reader->next(); r.status == Status::Record; r = reader->next()) {
            out.push_back(r.animal.covariates);
        }
        return out;
    };
    using Values = std::vector<std::vector<double>>;
    // Values come in the order of the names asked for. With semicolons as separators 12,5 reads as
    // 12.5, while a decimal point is accepted in the same data.
    EXPECT_EQ(values({"ID;Weight;N1;N2;Sex", "a;12,5;1;0;1", "b;+3;0;1;0", "c;-0.1e-2;1;1;1", "d; 1e3 ;0;1;0"},
                     {"weight", "sex"}),
              (Values{{12.5, 1.0}, {3.0, 0.0}, {-0.001, 1.0}, {1000.0, 0.0}}));
    EXPECT_EQ(values({"id,w,o1,o2", "a,0.1,1,0"}, {"w"}), (Values{{0.1}}));  // the double nearest 0.1
    EXPECT_EQ(values({"id\tw\to1\to2", "a\t2,25\t1\t0"}, {"W"}), (Values{{2.25}}));

    struct Case {
        Lines lines;
        std::string outcome;
    };
    // 1e999 is beyond the range of a double and is refused rather than kept as infinity; nan is
    // refused too, although conversions such as strtod accept it.
    const Case cases[] = {
        {{"id,w,o1,o2", "a,x,1,0"}, "error 2:2(w): The covariate holds 'x', which is not a number."},
        {{"id,w,o1,o2", "a,,1,0"}, "error 2:2(w): The covariate is empty; it must hold a number."},
        {{"id,w,o1,o2", "a,nan,1,0"}, "error 2:2(w): The covariate holds 'nan', which is not a number."},
        {{"id,w,o1,o2", "a,1e999,1,0"}, "error 2:2(w): The covariate holds '1e999', which is not a number."},
        {{"id,w,o1,o2", "a,2.5kg,1,0"}, "error 2:2(w): The covariate holds '2.5kg', which is not a number."},
        {{"id,w,o1,o2", "a,+-2,1,0"}, "error 2:2(w): The covariate holds '+-2', which is not a number."},
        {{"id;w;o1;o2", "a;1,5.0;1;0"}, "error 2:2(w): The covariate holds '1,5.0', which is not a number."},
        {{"id,wt,o1,o2", "a,1,1,0"}, "error 1:0: covariates= names 'w', but the header names no such column."},
    };
    for (const Case& c : cases) {
        VectorRecordSource source(c.lines);
        EXPECT_EQ(readAll(*makeCsvReader(source, 0, {}, {"w"})).back(), c.outcome) << c.lines[1];
    }
}

TEST(CsvReader, AtMostEighteenOccasionsAreFoundOnTheFirstRecord) {
    std::string header = "id", record = "a";
    for (int k = 1; k <= 19; ++k) {
        header += ",o" + std::to_string(k);
        record += ",1";
    }
    // Nineteen columns of 1 make a run one longer than the limit. With t = 0 the reader does not
    // cut the run itself but reports the column where it begins; asking for 18 takes the first 18.
    EXPECT_EQ(csv({header, record}).back(),
              "error 2:2(o1): The first record gives 19 occasions; from 2 to 18 can be read. Choose 18 of them with "
              "columns= or occasions=.");
    EXPECT_EQ(csv({header, record}, 18).back(), "end t=18");
}

}  // namespace
}  // namespace ortolan
