#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/line_reader.h"

namespace ortolan {

class StopRequest;

// The deck: a text file read one 80-column line at a time. Lines are those
// of the LineReader (a UTF-8 byte-order mark dropped, UTF-16 turned into
// UTF-8, CR, LF and CRLF as line ends); as cards they are cut to 80
// columns, short lines are padded with blanks, and control characters
// (tab, NUL and the like) read as blanks, so that they separate values as
// a blank does and cannot upset the column layout. A line longer than
// MAX_LINE_BYTES ends the run. A deck that is a FIFO or a terminal is
// waited for in slices that look at the stop request.
class Deck {
public:
    explicit Deck(const StopRequest* stop = nullptr) : reader_(stop) {}
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    // Opens an existing file; on failure returns false with the system's
    // error number in `error`.
    bool open(const std::string& path, int& error);
    // Reads the deck from a text held in memory (tests and fuzzing).
    void openText(std::string text);
    // The same for the bytes of the deck file `path`, read beforehand (a
    // shard run and a merge read their deck whole first): messages name
    // the deck as open() does.
    void openText(std::string text, const std::string& path);
    bool isOpen() const { return reader_.isOpen(); }

    // Reads the next line into `line`. Returns false at the end of the deck.
    // Throws EarlyEnd when the file cannot be read or the line is too long,
    // Stopped when a stop is requested while the deck is waited for.
    bool readLine(std::array<char, 80>& line);

    // Reads the next line as it stands, for data whose columns are not
    // cards: every byte up to the line end. Returns false at the end; a
    // line longer than MAX_LINE_BYTES ends the run (EarlyEnd), as for cards.
    bool readTextLine(std::string& line);
    // Gives back a line read with readTextLine: the next read of either
    // kind reads it again.
    void unreadLine(std::string line);

private:
    LineReader reader_;
    std::optional<std::string> unread_;
};

}  // namespace ortolan
