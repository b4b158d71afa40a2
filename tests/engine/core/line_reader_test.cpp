#include "engine/core/line_reader.h"

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/line_limit.h"
#include "engine/core/stop_request.h"
#include "support/temp_folder.h"

namespace ortolan {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using testing::TempFolder;

Lines linesOf(LineReader& reader) {
    Lines out;
    for (std::string line; reader.readLine(line);) out.push_back(line);
    return out;
}

Lines linesOfText(const std::string& text) {
    LineReader reader;
    reader.openText(text, "the text");
    return linesOf(reader);
}

Lines linesOfFile(const std::string& bytes) {
    TempFolder folder;
    LineReader reader;
    int error = 0;
    EXPECT_TRUE(reader.open(folder.write("text", bytes), "the file", error));
    return linesOf(reader);
}

// UTF-16 little-endian with its byte-order mark, of an ASCII text.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

std::string utf16be(const std::string& ascii) {
    std::string out = "\xFE\xFF";
    for (char c : ascii) out += std::string{'\0', c};
    return out;
}

TEST(LineReader, CrLfAndCrLfEndLinesAndEncodingsAreDecoded) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"unix\nlines\n", {"unix", "lines"}},
        {"dos\r\nlines\r\n", {"dos", "lines"}},
        {"old\rspreadsheet\rexport", {"old", "spreadsheet", "export"}},
        {"mixed\rends\r\nin\none\n\n", {"mixed", "ends", "in", "one", ""}},
        {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"two\r\r\nends", {"two", "", "ends"}},
        {"", {}},
        {"last\r", {"last"}},
        {"tab\tand \x01 kept\n", {"tab\tand \x01 kept"}},
        {"\xEF\xBB\xBFid,o1\r\n", {"id,o1"}},  // the UTF-8 mark is dropped
        {"a\n\xEF\xBB\xBF"
         "b\n",
         {"a",
          "\xEF\xBB\xBF"
          "b"}},  // ... only at the start
        {utf16le("id;o1\r\nm1;1\r\n"), {"id;o1", "m1;1"}},
        {utf16be("Task\rclosure\r"), {"Task", "closure"}},
        {"\xFF\xFE\xE9\x00\r\x00\n\x00"s, {"\xC3\xA9"}},  // U+00E9 becomes C3 A9
        {"\xFF", {"\xFF"}},                               // too short for a mark: a byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOfText(c.bytes), c.lines) << c.bytes;
        EXPECT_EQ(linesOfFile(c.bytes), c.lines) << c.bytes;
    }
}

// A file is read in pieces of 64 KiB: a CRLF split between two pieces is
// one line end, and a UTF-16 surrogate pair split between them one
// character.
TEST(LineReader, LineEndsAndCharactersSplitBetweenPiecesOfAFile) {
    constexpr size_t PIECE = size_t{1} << 16;
    const std::string first(PIECE - 1, 'a');
    EXPECT_EQ(linesOfFile(first + "\r\nb"), (Lines{first, "b"}));

    std::string utf16 = "\xFF\xFE";
    while (utf16.size() < PIECE - 2) utf16 += std::string{'x', '\0'};
    utf16 += "\x34\xD8\x1E\xDD\n\x00"s;  // U+1D11E as D834 DD1E, then a line feed
    EXPECT_EQ(linesOfFile(utf16), (Lines{std::string((PIECE - 4) / 2, 'x') + "\xF0\x9D\x84\x9E"}));
}

TEST(LineReader, ALineBeyondTheLimitNamesItsNumber) {
    LineReader reader;
    reader.openText("first\r" + std::string(MAX_LINE_BYTES, 'a') + "\r\n" + std::string(MAX_LINE_BYTES + 1, 'b'),
                    "the deck 'x'");
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line.size(), MAX_LINE_BYTES);
    try {
        reader.readLine(line);
        FAIL() << "the third line was read";
    } catch (const UnreadableText& end) {
        EXPECT_STREQ(end.what(), "line 3 of the deck 'x' is longer than 1048576 bytes");
        EXPECT_EQ(end.source(), "the deck 'x'");
        EXPECT_EQ(end.detail(), "Line 3 is longer than 1048576 bytes.");
    }
}

TEST(LineReader, AFileThatCannotBeReadSaysWhy) {
    TempFolder folder;
    LineReader reader;
    int error = 0;
    ASSERT_TRUE(reader.open(folder.path(), "the capture-data file 'dir'", error));
    std::string line;
    try {
        reader.readLine(line);
        FAIL() << "a folder was read";
    } catch (const UnreadableText& end) {
        EXPECT_STREQ(end.what(), "the capture-data file 'dir' could not be read: Is a directory");
        EXPECT_EQ(end.detail(), "Line 1 could not be read: Is a directory (operating system error number 21).");
    }
    LineReader missing;
    EXPECT_FALSE(missing.open(folder.file("none"), "x", error));
    EXPECT_EQ(error, ENOENT);
}

// A FIFO is opened at once, without a writer; lines come as the writer
// writes them, in whatever pieces, and a CR that ends one write is one
// line end with the LF that begins the next.
TEST(LineReader, AFifoIsReadAsItsWriterWritesIt) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    StopRequest stop;
    LineReader reader(&stop);
    int error = 0;
    ASSERT_TRUE(reader.open(fifo, "the FIFO", error));
    std::thread writer([&] {
        const int fd = open(fifo.c_str(), O_WRONLY);
        for (const std::string piece : {"\xEF\xBB", "\xBFid", ",o1\r", "\nm1,1\n"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        }
        close(fd);
    });
    EXPECT_EQ(linesOf(reader), (Lines{"id,o1", "m1,1"}));
    writer.join();
}

// A FIFO that no one writes to: a stop request ends the wait.
TEST(LineReader, AStopEndsTheWaitForAFifoWithoutAWriter) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    StopRequest stop;
    LineReader reader(&stop);
    int error = 0;
    ASSERT_TRUE(reader.open(fifo, "the FIFO", error));
    std::thread signal([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.request(SIGTERM);
    });
    std::string line;
    EXPECT_THROW(reader.readLine(line), Stopped);
    signal.join();
}

}  // namespace
}  // namespace ortolan
