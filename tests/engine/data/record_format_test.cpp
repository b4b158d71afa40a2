#include "engine/data/record_format.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/record_format_field.h"

namespace ortolan {
namespace {

using Status = RecordRead::Status;

// Formats that parse, with their normal form written out by hand from the
// descriptor syntax (literal texts become as many skipped columns as they
// have characters).
TEST(RecordFormat, ParsesFormatsIntoTheirItems) {
    struct Case {
        std::string text;
        std::string normal;
    };
    const Case cases[] = {
        {"(a3,36f2.0)", "(A3,36F2.0)"},
        {"(A8, 7(F2.0,1X,F1.0,1X,F1.0))", "(A8,7(F2.0,1X,F1.0,1X,F1.0))"},
        {"(a4,2x,18(f2.0,1x))", "(A4,2X,18(F2.0,1X))"},
        {" ( a 3 , 3 6 f 2 . 0 ) ", "(A3,36F2.0)"},
        {"(a,e10.3e2,G8.2E3,d9.1,g5.0)", "(A,E10.3E2,G8.2E3,D9.1,G5.0)"},
        {"(a3/f2.0:2/)", "(A3,/,F2.0,:,2/)"},
        {"(/,a3,/,:,f2.0,/)", "(/,A3,/,:,F2.0,/)"},
        {"(a3,1pf2.0,-2p,f3.1,+0P2e5.1)", "(A3,1P,F2.0,-2P,F3.1,0P,2E5.1)"},
        {"(a3,3hab ,'it''s',\"q\",f2.0)", "(A3,3X,4X,1X,F2.0)"},
        {"(a3,x,f2.0)", "(A3,1X,F2.0)"},
        {"(a3,2(f2.0,3(1x,f1.0)),f1.0)", "(A3,2(F2.0,3(1X,F1.0)),F1.0)"},
        {"(a3,1000f2.0,1000x)", "(A3,1000F2.0,1000X)"},
        {"(a3,((((((((((f2.0)))))))))))", "(A3,((((((((((F2.0)))))))))))"},  // 10 levels
        {"(a3,'')", "(A3,'')"},
    };
    for (const auto& c : cases) {
        std::string error = "not cleared";
        const auto format = RecordFormat::parse(c.text, error);
        ASSERT_TRUE(format.has_value()) << c.text << ": " << error;
        EXPECT_EQ(error, "") << c.text;
        EXPECT_EQ(format->text(), c.text);
        EXPECT_EQ(format->normalForm(), c.normal) << c.text;
        std::string again;
        const auto reparsed = RecordFormat::parse(format->normalForm(), again);
        ASSERT_TRUE(reparsed.has_value()) << c.normal << ": " << again;
        EXPECT_EQ(reparsed->normalForm(), c.normal);
    }
}

// Formats that do not parse: each message says what is wrong and where
// (the character count is 1-based, worked out by hand on the text).
TEST(RecordFormat, RefusesBadFormatsSayingWhatAndWhere) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "the format is empty at character 1"},
        {"   ", "the format is empty at character 1"},
        {"a3,f2.0", "the format must begin with '(', not 'a' at character 1"},
        {"(a3,f2.0", "')' missing at character 9"},
        {"(a3,2(f2.0)", "')' missing at character 12"},
        {"(a3,f2.0))", "text after the closing parenthesis at character 10"},
        {"(a3,f2.0) x", "text after the closing parenthesis at character 11"},
        {"(a3,i2)", "unknown edit descriptor 'i' at character 5"},
        {"(a3,T5,f2.0)", "unknown edit descriptor 'T' at character 5"},
        {"(a3,f)", "width expected after F at character 6"},
        {"(a3,f2)", "'.' and decimal count expected after F2 at character 7"},
        {"(a3,e2.)", "decimal count expected after '.' at character 8"},
        {"(a0,f2.0)", "width must be at least 1 at character 3"},
        {"(a3,f0.0)", "width must be at least 1 at character 6"},
        {"(a3,f1001.0)", "width above 1000 at character 6"},
        {"(a3,0f2.0)", "repeat count must be at least 1 at character 5"},
        {"(a3,1001f2.0)", "repeat count above 1000 at character 5"},
        {"(a3,99999999999999999999(f2.0))", "repeat count above 1000 at character 5"},
        {"(a3,0x,f2.0)", "column count of X must be at least 1 at character 5"},
        {"(a3,f2.0,)", "edit descriptor expected after ',' at character 10"},
        {"(a3,,f2.0)", "unexpected ',' at character 5"},
        {"(,a3)", "unexpected ',' at character 2"},
        {"(a3 f2.0)", "',' expected at character 5"},
        {"(a3,2(f2.0)f1.0)", "',' expected at character 12"},
        {"(a3,f4.1e2)", "',' expected at character 9"},  // Ee belongs to E and G only
        {"(a3,())", "empty parentheses at character 6"},
        {"()", "empty parentheses at character 2"},
        {"(2x,'ab',/)", "no data edit descriptor (A, F, E, D or G) in the format at character 11"},
        {"(a3,p,f2.0)", "scale factor expected before P at character 5"},
        {"(a3,1001p,f2.0)", "scale factor above 1000 at character 5"},
        {"(a3,-f2.0)", "number expected after the sign at character 6"},
        {"(a3,-2x)", "a signed number must be a scale factor followed by P at character 5"},
        {"(a3,h)", "character count expected before H at character 5"},
        {"(a3,5hab)", "H needs 5 characters after it at character 6"},
        {"(a3,'ab)", "quoted text not closed at character 5"},
        {"(a3,2:)", "a repeat count cannot precede ':' at character 5"},
        {"(a3,2'x')", "a repeat count cannot precede a quoted text at character 5"},
        {"(a3,2)", "edit descriptor expected after the repeat count at character 6"},
        {"(a3,g4.1e)", "exponent width expected after E at character 10"},
        {"(a3,f2.0\t)", "unexpected character code 9 at character 9"},
        {"(a3,((((((((((((f2.0))))))))))))", "groups nested more than 10 deep at character 15"},
        {std::string("(a3,f2.0)\0", 10), "text after the closing parenthesis at character 10"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RecordFormat::parse(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

// One real field. Expected values are gfortran's reading of the same field
// under (kP,Fw.d), checked bit for bit; each literal is the decimal value
// worked out by hand, whose nearest float the compiler gives.
TEST(RecordFormat, ConvertsRealFieldsAsFortranDoes) {
    struct Case {
        std::string field;
        int32_t d;
        int32_t scale;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"123", 2, 0, 1.23f},    // the last d digits are decimals
        {"1.5", 2, 0, 1.5f},     // a decimal point overrides d
        {"  1 2", 2, 0, 0.12f},  // blanks are ignored, not zeros
        {"     ", 3, 0, 0.0f},   // all blank
        {"-.5", 0, 0, -0.5f},
        {"+7", 0, 0, 7.0f},
        {"1.5e3", 0, 0, 1500.0f},
        {"1.5D-3", 0, 0, 0.0015f},
        {"1.5+3", 0, 0, 1500.0f},  // exponent as a sign and an integer
        {"1.5-3", 0, 0, 0.0015f},
        {"12E2", 2, 0, 12.0f},  // implied decimals also with an exponent
        {"1 2E 2", 2, 0, 12.0f},
        {"1.5 e 1", 0, 0, 15.0f},
        {"1.e2", 0, 0, 100.0f},
        {"16777217", 0, 0, 16777216.0f},  // nearest float, tie to even
        {"123", 0, 2, 1.23f},             // 2P divides by 100
        {"16777217", 0, 2, 167772.17f},   // scaled exactly, then rounded once
        {"123", 0, -3, 123000.0f},        // -3P multiplies by 1000
        {"1.5e1", 0, 2, 15.0f},           // a field with an exponent is not scaled
        {"123", 1, -1, 123.0f},
        {"E5", 0, 0, 0.0f},  // gfortran: the missing digits read as 0
        {".", 0, 0, 0.0f},
        {"+.", 0, 0, 0.0f},
        {"1e50", 0, 0, inf},  // beyond the largest float
        {"-1e50", 0, 0, -inf},
        {"1e-50", 0, 0, 0.0f},
        {"1e-45", 0, 0, 1.4e-45f},  // the smallest subnormal
        {"1e9999", 0, 0, inf},
        {"1e10003", 4, 0, inf},   // 10003 - 4 is within gfortran's limit
        {"1e5", 10000, 0, 0.0f},  // 5 - 10000 is within it
    };
    for (const auto& c : cases) {
        const auto value = readRealField(c.field, c.d, c.scale);
        ASSERT_TRUE(value.has_value()) << '"' << c.field << "\" d=" << c.d << " scale=" << c.scale;
        EXPECT_EQ(*value, c.expected) << '"' << c.field << "\" d=" << c.d << " scale=" << c.scale;
    }
    // The sign of zero as gfortran gives it: a lone sign is +0, "-0" is -0.
    for (const auto& [field, negative] : std::vector<std::pair<std::string, bool>>{{"-", false},
                                                                                   {"- ", false},
                                                                                   {"+", false},
                                                                                   {"-0", true},
                                                                                   {"- 0", true},
                                                                                   {"-.", true},
                                                                                   {"-0.0", true},
                                                                                   {"--1", true},
                                                                                   {"+-1", false},
                                                                                   {"-e5", true},
                                                                                   {"-1e-50", true}}) {
        const auto value = readRealField(field, 0, 0);
        ASSERT_TRUE(value.has_value()) << field;
        EXPECT_EQ(*value, 0.0f) << field;
        EXPECT_EQ(std::signbit(*value), negative) << field;
    }
}

// Fields that gfortran refuses with "Bad value during floating point read".
// Also refused here, where gfortran reads a value: "1q2" (gfortran takes Q
// as an exponent letter), "inf" and "nan" (letters), and "7-  " (gfortran's
// external reads take a sign followed by blanks as exponent 0; its internal
// reads refuse it).
TEST(RecordFormat, RefusesFieldsThatAreNotNumbers) {
    for (const std::string field :
         {"1.2.3", "1-2-3", "1+",     "e",       "E",        "1.5E",    "1.5E+",     "1x",
          "1,2",   "..",    "1.5e3.", "1E1.5",   "1.5E3E",   "\t",      "1\t2",      "1q2",
          "inf",   "nan",   "7-  ",   "1e10000", "1e-10000", "0e10000", "1.0e10000", "E10000"}) {
        EXPECT_FALSE(readRealField(field, 0, 0).has_value()) << '"' << field << '"';
    }
    EXPECT_FALSE(readRealField("1", 1, 9999).has_value());  // 10^-10000 under 9999P
}

struct Read {
    Status status;
    int32_t record;
    std::string id;
    std::vector<float> values;
};

// Reads up to `reads` lists under the format, stopping after the first
// that is not Ok.
std::vector<Read> readLists(const std::string& text, size_t count, const std::vector<std::string>& records, int reads) {
    std::string error;
    const auto format = RecordFormat::parse(text, error);
    EXPECT_TRUE(format.has_value()) << text << ": " << error;
    std::vector<Read> out;
    if (!format) return out;
    VectorRecordSource source(records);
    for (int k = 0; k < reads; ++k) {
        AnimalId id;
        id.fill('#');
        std::vector<float> values(count, -999.0f);
        const RecordRead r = readRecord(*format, source, id, values);
        out.push_back({r.status, r.record, std::string(id.data(), id.size()), values});
        if (r.status != Status::Ok) break;
    }
    return out;
}

std::string show(const std::vector<std::string>& records) {
    std::string s;
    for (const auto& r : records) s += "[" + r + "]";
    return s;
}

// Records read under several formats. The expected identifiers and values
// are worked out by hand, column by column, and each case was checked
// against gfortran reading the same records with the same format (one READ
// per list with iostat, values compared bit for bit), except the literal
// texts, which gfortran refuses in an input format, and the long identifier
// field on a short record noted below.
TEST(RecordFormat, ReadsListsAsOneFormattedReadDoes) {
    struct Case {
        std::string format;
        size_t count;
        std::vector<std::string> records;
        std::vector<Read> expected;  // one per read; reading stops after one that is not Ok
    };
    const Case cases[] = {
        // Implied decimals, a decimal point, blanks inside a field, a blank field.
        {"(a4,4f4.2)", 4, {"ANI1 1231.5 1 2    "}, {{Status::Ok, 1, "ANI1      ", {1.23f, 1.5f, 0.12f, 0.0f}}}},
        // Scale factors: 2P on a plain field and on one with an exponent, then -1P.
        {"(a2,2pf3.0,f5.0,-1p,f3.1)", 3, {"AB1231.5e1 25"}, {{Status::Ok, 1, "AB        ", {1.23f, 15.0f, 25.0f}}}},
        // The forms of an exponent.
        {"(a1,6f6.0)",
         6,
         {"X 1.5E3 1.5d3 1.5+3 1.5-315e-1  2E+1"},
         {{Status::Ok, 1, "X         ", {1500.0f, 1500.0f, 1500.0f, 0.0015f, 1.5f, 20.0f}}}},
        // Blanks anywhere in a field, with one implied decimal.
        {"(a1,4f6.1)", 4, {"X-1 2 3 +. 5  - 0 1 2 e 1"}, {{Status::Ok, 1, "X         ", {-12.3f, 0.5f, -0.1f, 2.0f}}}},
        // A short record reads blanks, an empty one too.
        {"(a3,3f2.0)",
         3,
         {"AB 1", ""},
         {{Status::Ok, 1, "AB        ", {1.0f, 0.0f, 0.0f}},
          {Status::Ok, 2, "          ", {0.0f, 0.0f, 0.0f}},
          {Status::EndOfData, 2, "##########", {-999.0f, -999.0f, -999.0f}}}},
        // "/" goes on with the next record; the next read starts after it.
        {"(a3,f2.0/f2.0)",
         2,
         {"AB 1", " 2", "CD 3", " 4"},
         {{Status::Ok, 2, "AB        ", {1.0f, 2.0f}}, {Status::Ok, 4, "CD        ", {3.0f, 4.0f}}}},
        // ":" ends the read before the "/" when no item remains; without it
        // the "/" is still obeyed and skips a record.
        {"(a3,f2.0,:,/)",
         1,
         {"AB 1", "CD 2"},
         {{Status::Ok, 1, "AB        ", {1.0f}}, {Status::Ok, 2, "CD        ", {2.0f}}}},
        {"(a3,f2.0,/)",
         1,
         {"AB 1", "CD 2", "EF 3", "GH 4"},
         {{Status::Ok, 2, "AB        ", {1.0f}}, {Status::Ok, 4, "EF        ", {3.0f}}}},
        // Reversion to the last outermost group: each new record is read
        // from the group, not from the identifier; of records with two
        // fields only the first is read.
        {"(a3,(f2.0))",
         5,
         {"AB 1 2", " 3 4", " 5 6", " 7 8", " 910"},
         {{Status::Ok, 5, "AB        ", {1.0f, 3.0f, 5.0f, 7.0f, 9.0f}}}},
        // The group's repeat count is taken again.
        {"(a3,2(f2.0))",
         5,
         {"AB 1 2", " 3 4", " 5 6"},
         {{Status::Ok, 3, "AB        ", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}}}},
        // Nested groups: reversion goes to the outermost one, and what
        // follows the group is read again too.
        {"(a3,(f1.0,(f2.0)),f2.0)",
         6,
         {"AB 1 2 3", " 4 5 6", " 7 8 9"},
         {{Status::Ok, 2, "AB        ", {1.0f, 2.0f, 3.0f, 0.0f, 4.0f, 5.0f}}}},
        {"(a3,(1x),f2.0)", 3, {"AB 1 2", " 3 4", " 5 6"}, {{Status::Ok, 3, "AB        ", {2.0f, 3.0f, 5.0f}}}},
        // The scale factor carries over reversion, but each read starts at 0P.
        {"(a3,1p,(f2.0))", 3, {"AB 1", " 2", " 3"}, {{Status::Ok, 3, "AB        ", {0.1f, 0.2f, 0.3f}}}},
        {"(a3,f2.0,1p,f2.0)",
         2,
         {"AB 1 2", "CD 3 4"},
         {{Status::Ok, 1, "AB        ", {1.0f, 0.2f}}, {Status::Ok, 2, "CD        ", {3.0f, 0.4f}}}},
        // Repeated groups over one record, and skips in a group.
        {"(a8,7(f2.0,1x,f1.0,1x,f1.0))",
         6,
         {"ANIMAL01 1 2 3 2 4 5 3 6 7"},
         {{Status::Ok, 1, "ANIMAL01  ", {1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 5.0f}}}},
        {"(a4,2x,18(f2.0,1x))", 4, {"BIRDxx 1  0 12  1 "}, {{Status::Ok, 1, "BIRD      ", {1.0f, 0.0f, 12.0f, 1.0f}}}},
        {"(a3,2(1x),1x,f2.0)", 1, {"AB 123456"}, {{Status::Ok, 1, "AB        ", {45.0f}}}},
        // Literal texts skip their columns.
        {"(a2,2hxx,'y''',f2.0)", 1, {"AB....12"}, {{Status::Ok, 1, "AB        ", {12.0f}}}},
        // The identifier: a long field gives its last 10 characters, A
        // alone reads 10, a short one is left-aligned and blank padded.
        {"(a12,f2.0)", 1, {"XYABCDEFGHIJ 5"}, {{Status::Ok, 1, "ABCDEFGHIJ", {5.0f}}}},
        {"(a,f2.0)", 1, {"ABCDEFGHIJ 5"}, {{Status::Ok, 1, "ABCDEFGHIJ", {5.0f}}}},
        {"(a3,f2.0)", 1, {"AB"}, {{Status::Ok, 1, "AB        ", {0.0f}}}},
        // A record that ends inside a long identifier field is padded first,
        // then the last 10 columns are taken (gfortran instead shortens the
        // field to the record and gives "AB        ").
        {"(a12,f2.0)", 1, {"AB"}, {{Status::Ok, 1, "          ", {0.0f}}}},
        // No values: the identifier only; the rest of the record is ignored.
        {"(a3,36f2.0)", 0, {"AB 1 2", "CD"}, {{Status::Ok, 1, "AB        ", {}}, {Status::Ok, 2, "CD        ", {}}}},
    };
    for (const auto& c : cases) {
        const auto got = readLists(c.format, c.count, c.records, static_cast<int>(c.expected.size()));
        ASSERT_EQ(got.size(), c.expected.size()) << c.format << " " << show(c.records);
        for (size_t k = 0; k < got.size(); ++k) {
            const std::string where = c.format + " " + show(c.records) + " read " + std::to_string(k + 1);
            EXPECT_EQ(got[k].status, c.expected[k].status) << where;
            EXPECT_EQ(got[k].record, c.expected[k].record) << where;
            EXPECT_EQ(got[k].id, c.expected[k].id) << where;
            EXPECT_EQ(got[k].values, c.expected[k].values) << where;
        }
    }
}

// The default format over a full record: 36 fields of two columns, the
// values 1 to 35 and -6 (by hand; gfortran reads the same).
TEST(RecordFormat, DefaultFormatReadsThirtySixTwoColumnFields) {
    std::string record = "A01";
    std::vector<float> expected;
    for (int k = 1; k <= 35; ++k) {
        const std::string n = std::to_string(k);
        record += std::string(2 - n.size(), ' ') + n;
        expected.push_back(static_cast<float>(k));
    }
    record += "-6";
    expected.push_back(-6.0f);
    const auto got = readLists(std::string(DEFAULT_RECORD_FORMAT), 36, {record}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, Status::Ok);
    EXPECT_EQ(got[0].id, "A01       ");
    EXPECT_EQ(got[0].values, expected);
}

// Failed reads: status, the record (counted from the start of the source),
// the columns and text of the field and the message, all worked out by hand.
// gfortran stops on each of these with an error or an end of file, except
// the A field for a number, which it fills with the characters' bits.
TEST(RecordFormat, ReportsFailuresWithRecordAndColumns) {
    struct Case {
        std::string format;
        size_t count;
        std::vector<std::string> records;
        int reads;  // the last of them fails
        RecordRead expected;
    };
    const Case cases[] = {
        {"(a3,3f2.0)",
         3,
         {"AB 1x 3"},
         1,
         {Status::BadField, 1, 4, 5, "1x", "Record 1, columns 4-5: \"1x\" is not a number."}},
        {"(a3,3f2.0)",
         3,
         {"AB 1 2 3", "CD  1.. 3"},
         2,
         {Status::BadField, 2, 6, 7, "..", "Record 2, columns 6-7: \"..\" is not a number."}},
        {"(a3,f4.0)",
         1,
         {"AB 1-2-"},
         1,
         {Status::BadField, 1, 4, 7, "1-2-", "Record 1, columns 4-7: \"1-2-\" is not a number."}},
        // Under reversion the second record's identifier meets F2.0.
        {"(a3,(f2.0))",
         5,
         {"AB 1 2", "CD 3 4"},
         1,
         {Status::BadField, 2, 1, 2, "CD", "Record 2, columns 1-2: \"CD\" is not a number."}},
        {"(f2.0,a3)",
         1,
         {"AB 1"},
         1,
         {Status::Mismatch, 1, 1, 2, "AB",
          "Record 1, columns 1-2: the identifier needs an A edit descriptor, the format gives F2.0."}},
        {"(a3,a2)",
         1,
         {"AB 1"},
         1,
         {Status::Mismatch, 1, 4, 5, "1 ",
          "Record 1, columns 4-5: number 1 needs an F, E, D or G edit descriptor, the format gives A2."}},
        // Reversion to the start of a format without a group: the
        // identifier's A3 comes round again for number 3.
        {"(a3,2f2.0)",
         3,
         {"AB 1 2", "CD 3 4"},
         1,
         {Status::Mismatch, 2, 1, 3, "CD ",
          "Record 2, columns 1-3: number 3 needs an F, E, D or G edit descriptor, the format gives A3."}},
        {"(a3,f2.0,(1x))",
         2,
         {"AB 1 2", "CD 3 4"},
         1,
         {Status::Mismatch, 1, 0, 0, "",
          "Record 1: the format has no data edit descriptor for number 2 when it starts again on a new record."}},
        // End of the data: before a read, inside a list at "/" and at
        // reversion, and at a "/" after the last item.
        {"(a3,f2.0)", 1, {}, 1, {Status::EndOfData, 0, 0, 0, "", "End of the data after record 0."}},
        {"(a3,f2.0)", 1, {"AB 1", "CD 2"}, 3, {Status::EndOfData, 2, 0, 0, "", "End of the data after record 2."}},
        {"(a3,f2.0/f2.0)",
         2,
         {"AB 1 2", " 3", "CD 4"},
         2,
         {Status::EndInsideRecord, 3, 0, 0, "",
          "The data end after record 3, in the middle of a list, with 1 of its 2 numbers read."}},
        {"(/,a3,f2.0)",
         1,
         {"AB 1"},
         1,
         {Status::EndInsideRecord, 1, 0, 0, "",
          "The data end after record 1, in the middle of a list, before its identifier."}},
        {"(a3,(f2.0))",
         3,
         {"AB 1", " 2"},
         1,
         {Status::EndInsideRecord, 2, 0, 0, "",
          "The data end after record 2, in the middle of a list, with 2 of its 3 numbers read."}},
        {"(a3,f2.0,/)",
         1,
         {"AB 1"},
         1,
         {Status::EndInsideRecord, 1, 0, 0, "",
          "The data end after record 1, where the format asks for a further record after the list."}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto format = RecordFormat::parse(c.format, error);
        ASSERT_TRUE(format.has_value()) << c.format << ": " << error;
        VectorRecordSource source(c.records);
        AnimalId id{};
        std::vector<float> values(c.count);
        RecordRead r;
        for (int k = 0; k < c.reads; ++k) r = readRecord(*format, source, id, values);
        const std::string where = c.format + " " + show(c.records);
        EXPECT_EQ(r.status, c.expected.status) << where;
        EXPECT_EQ(r.record, c.expected.record) << where;
        EXPECT_EQ(r.firstColumn, c.expected.firstColumn) << where;
        EXPECT_EQ(r.lastColumn, c.expected.lastColumn) << where;
        EXPECT_EQ(r.field, c.expected.field) << where;
        EXPECT_EQ(r.message, c.expected.message) << where;
    }
}

// A failed read keeps what it read before the failure and leaves the rest.
TEST(RecordFormat, FailedReadKeepsTheItemsBeforeTheFailure) {
    std::string error;
    const auto format = RecordFormat::parse("(a3,3f2.0)", error);
    ASSERT_TRUE(format.has_value());
    VectorRecordSource source({"AB 1 x 3"});
    AnimalId id{};
    std::vector<float> values{-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(readRecord(*format, source, id, values).status, Status::BadField);
    EXPECT_EQ(std::string(id.data(), id.size()), "AB        ");
    EXPECT_EQ(values, (std::vector<float>{1.0f, -1.0f, -1.0f}));
}

// Formats whose repeat counts multiply to far more steps than could be
// walked one by one: groups without a data descriptor are stepped over as a
// whole, and groups with one end with the items. Each must finish at once.
TEST(RecordFormat, HugeRepeatCountsFinish) {
    const std::string deep = "1000(1000(1000(1000(1000(1000(1000(1000(1000(1000(";
    const std::string close = "))))))))))";
    struct Case {
        std::string format;
        size_t count;
        Read expected;
    };
    const Case cases[] = {
        // 10^30 columns skipped: the field lies past the record's end.
        {"(a3," + deep + "1x" + close + ",f2.0)", 1, {Status::Ok, 1, "AB        ", {0.0f}}},
        // The colon ends the read inside the skipping groups.
        {"(a3," + deep + ":,1x" + close + ",f2.0)", 0, {Status::Ok, 1, "AB        ", {}}},
        {"(a3," + deep + "f2.0" + close + ")", 3, {Status::Ok, 1, "AB        ", {1.0f, 2.0f, 3.0f}}},
        // Slashes walk the records until the source ends.
        {"(a3,f2.0," + deep + "/" + close + ")", 1, {Status::EndInsideRecord, 3, "AB        ", {1.0f}}},
    };
    for (const auto& c : cases) {
        const auto got = readLists(c.format, c.count, {"AB 1 2 3", "", ""}, 1);
        ASSERT_EQ(got.size(), 1u) << c.format;
        EXPECT_EQ(got[0].status, c.expected.status) << c.format;
        EXPECT_EQ(got[0].record, c.expected.record) << c.format;
        EXPECT_EQ(got[0].id, c.expected.id) << c.format;
        EXPECT_EQ(got[0].values, c.expected.values) << c.format;
    }
}

// take() counts the records and does not ask a source again once it has
// reported its end.
TEST(RecordFormat, SourceIsNotAskedAgainAfterItsEnd) {
    struct Counting final : RecordSource {
        int calls = 0;
        bool next(std::string& record) override {
            ++calls;
            if (calls > 2) return false;
            record = "AB " + std::to_string(calls);
            return true;
        }
    } source;
    std::string record;
    EXPECT_TRUE(source.take(record));
    EXPECT_TRUE(source.take(record));
    EXPECT_EQ(record, "AB 2");
    EXPECT_FALSE(source.take(record));
    EXPECT_FALSE(source.take(record));
    EXPECT_EQ(source.calls, 3);
    EXPECT_EQ(source.recordsTaken(), 2);
}

}  // namespace
}  // namespace ortolan
