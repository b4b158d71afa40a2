#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/early_end.h"
#include "engine/core/input_file.h"
#include "engine/core/text_decoding.h"

namespace ortolan {

class StopRequest;

// A text source that cannot be read to its end: the system refused a read,
// or a line is longer than MAX_LINE_BYTES. what() is the reason for the
// console ("line 3 of the deck 'ortoin' is longer than 1048576 bytes");
// source() names the source as the reason does ("the deck 'ortoin'") and
// detail() says what happened in a sentence for the listing.
class UnreadableText : public EarlyEnd {
public:
    UnreadableText(const std::string& reason, std::string source, std::string detail)
        : EarlyEnd(reason), source_(std::move(source)), detail_(std::move(detail)) {}
    const std::string& source() const { return source_; }
    const std::string& detail() const { return detail_; }

private:
    std::string source_;
    std::string detail_;
};

// The lines of a deck or of a capture-data file, read from a file or from a
// text held in memory: the one reader of text lines for both. The text is
// decoded as text_decoding.h says (a UTF-8 byte-order mark dropped, UTF-16
// turned into UTF-8). A carriage return, a line feed, or the two together
// end a line, so that files written on Unix, on DOS and by older
// spreadsheets (bare carriage returns) read alike; the line is handed out
// without its line end. A line of MAX_LINE_BYTES bytes (as decoded) is
// read; a longer one, or a source that never ends one, ends the run.
// Reading a file that is not a regular file waits as InputFile says.
class LineReader {
public:
    explicit LineReader(const StopRequest* stop = nullptr) : file_(stop) {}

    // Opens an existing file, which messages name as `source` ("the deck
    // 'ortoin'"); false with the system's error number.
    bool open(const std::string& path, std::string source, int& error);
    // Reads a text held in memory instead (tests, fuzzing, the R package).
    void openText(std::string text, std::string source);
    bool isOpen() const { return inMemory_ || file_.isOpen(); }

    // Sets `line` to the next line; false at the end of the source. Throws
    // UnreadableText when the source cannot be read or the line is too
    // long, Stopped when a stop is requested while it waits for data.
    bool readLine(std::string& line);

    // The number of the last line read, counted from 1.
    int64_t lineNumber() const { return lineNumber_; }
    const std::string& source() const { return source_; }

private:
    // Makes text at at_ available; false at the end of the source.
    bool fill();
    // Decodes the next piece of the source's bytes; `last` at its end.
    void decode(std::string_view bytes, bool last);
    [[noreturn]] void fail(int error) const;

    InputFile file_;
    bool inMemory_ = false;
    bool ended_ = false;  // every byte of the source has been decoded
    std::string source_;
    std::string start_;  // the first bytes, until they tell the encoding
    std::optional<TextEncoding> encoding_;
    std::optional<Utf16Decoder> utf16_;
    std::string text_;  // decoded text, handed out from at_
    size_t at_ = 0;
    std::vector<char> chunk_;
    bool afterCarriageReturn_ = false;  // a line feed next is part of that line end
    int64_t lineNumber_ = 0;
    bool inLine_ = false;  // lineNumber_ is the line being read, not the last one read
};

}  // namespace ortolan
