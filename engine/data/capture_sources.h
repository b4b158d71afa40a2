#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/card.h"
#include "engine/core/line_reader.h"
#include "engine/data/record_source.h"

namespace ortolan {

struct Session;

// The capture records that follow a "read input" card in the deck: every
// card up to the next task or title card (left for the main loop) or the
// end of the deck, each as its 80 columns. Cards are read as every card of
// the deck is read, so they are lower-cased outside quotes.
class InlineRecords final : public RecordSource {
public:
    // When startWithCurrentCard is true, the card already in CARD is the
    // first record.
    InlineRecords(Session& session, bool startWithCurrentCard) : session_(session), current_(startWithCurrentCard) {}
    bool next(std::string& record) override;

private:
    Session& session_;
    bool current_;
    bool ended_ = false;
};

// How the lines of a capture-data file are read. Cards: control characters
// read as blanks, as in the deck, for the formatted layouts. Text: the
// same, except that tabs are kept, for the layouts whose fields tabs may
// separate.
enum class LineForm { Cards, Text };

// The records of a capture-data file, one line each, as the LineReader
// reads them (CR, LF and CRLF line ends, a UTF-8 byte-order mark dropped,
// UTF-16 turned into UTF-8; a FIFO or a terminal is waited for in slices
// that look at the stop request). A line is kept up to MAX_COLUMNS columns
// as cards, and whole as text. A line longer than MAX_LINE_BYTES, a file
// that cannot be read to its end and a record that holds a NUL byte (no
// text does: the file is binary, or UTF-16 without its byte-order mark)
// end the run with UnreadableText.
class FileRecords final : public RecordSource {
public:
    static constexpr size_t MAX_COLUMNS = 4096;

    explicit FileRecords(LineForm form = LineForm::Cards, const StopRequest* stop = nullptr)
        : reader_(stop), form_(form) {}

    // Opens an existing file; false with the system's error number.
    bool open(const std::string& path, int& error);
    const std::string& path() const { return path_; }
    bool next(std::string& record) override;

private:
    LineReader reader_;
    std::string path_;
    LineForm form_;
};

// The records that follow a "read input" card (or a unit-5 read), for the
// layouts whose records are text lines rather than cards: each line as it
// stands in the deck, its case kept and not cut at 80 columns, in the text
// form of a capture-data file. They end, as cards do, at the next line that
// holds "task" or "title=" as a card would read it (that line is left for
// the main loop), or at the end of the deck.
class InlineTextRecords final : public RecordSource {
public:
    explicit InlineTextRecords(Session& session) : session_(session) {}
    bool next(std::string& record) override;

private:
    Session& session_;
    bool ended_ = false;
};

// A line of the deck as the first line of a card reads: its first 80
// columns, control characters as blanks, lower-cased outside quotes.
Card cardOfLine(std::string_view line);

// Whether a line of the deck, read as a card, holds "task" or "title=".
bool isTaskOrTitleLine(std::string_view line);

// Turns control characters other than tabs into blanks.
void blankControlCharacters(std::string& line);

}  // namespace ortolan
