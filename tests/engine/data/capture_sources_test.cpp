#include "engine/data/capture_sources.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace ortolan {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Lines recordsOf(const std::string& bytes, LineForm form) {
    testing::TempFolder folder;
    FileRecords records(form);
    int error = 0;
    EXPECT_TRUE(records.open(folder.write("data", bytes), error));
    Lines out;
    for (std::string record; records.take(record);) out.push_back(record);
    return out;
}

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The same records whatever wrote the file: Unix, DOS, an older spreadsheet
// (bare carriage returns), a spreadsheet's "Unicode text" (UTF-16 with its
// byte-order mark, tab-separated), UTF-8 with its mark.
TEST(FileRecords, RecordsReadAlikeWhateverTheLineEndsAndEncoding) {
    const Lines expected{"id\to1\to2", "a\t1\t0", "b\t0\t1"};
    for (const std::string& bytes :
         {"id\to1\to2\na\t1\t0\nb\t0\t1\n"s, "id\to1\to2\r\na\t1\t0\r\nb\t0\t1\r\n"s, "id\to1\to2\ra\t1\t0\rb\t0\t1\r"s,
          utf16le("id\to1\to2\r\na\t1\t0\r\nb\t0\t1\r\n"), "\xEF\xBB\xBFid\to1\to2\na\t1\t0\nb\t0\t1"s}) {
        EXPECT_EQ(recordsOf(bytes, LineForm::Text), expected) << bytes;
    }
    // As cards, tabs and other control characters read as blanks.
    EXPECT_EQ(recordsOf("a01\t1\x01"
                        "0\r\n"s,
                        LineForm::Cards),
              (Lines{"a01 1 0"}));
    EXPECT_EQ(recordsOf(std::string(FileRecords::MAX_COLUMNS + 5, 'x'), LineForm::Cards).front().size(),
              FileRecords::MAX_COLUMNS);
}

// No text holds a NUL byte: the record that does ends the run, named with
// its column, as it is (a binary file, or UTF-16 without its mark).
TEST(FileRecords, ARecordWithANulByteEndsTheRun) {
    for (const LineForm form : {LineForm::Cards, LineForm::Text}) {
        try {
            recordsOf("id,o1\na,1\x00,0\n"s, form);
            FAIL() << "the NUL byte was read";
        } catch (const UnreadableText& end) {
            EXPECT_EQ(end.detail(),
                      "Record 2 holds a NUL byte in column 4; no text does: save the file as text (UTF-8).");
            EXPECT_NE(std::string(end.what()).find("record 2 of the capture-data file '"), std::string::npos);
        }
    }
    EXPECT_THROW(recordsOf("i\0d\0,\0o\0\n\0"s, LineForm::Text), UnreadableText);  // UTF-16 without its mark
}

}  // namespace
}  // namespace ortolan
