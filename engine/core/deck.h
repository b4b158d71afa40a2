#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace ortolan {

// The deck: a text file read one 80-column line at a time. Lines are taken as
// bytes; a trailing carriage return (a deck written on DOS) is dropped,
// columns beyond 80 are ignored, short lines are padded with blanks, and
// control characters (tab, NUL and the like) read as blanks, so that they
// separate values as a blank does and cannot upset the column layout. A
// line longer than MAX_LINE_BYTES ends the run.
class Deck {
public:
    Deck() = default;
    ~Deck();
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    // Opens an existing file; on failure returns false with the system's
    // error number in `error`.
    bool open(const std::string& path, int& error);
    // Reads the deck from a text held in memory (tests and fuzzing).
    void openText(std::string text);
    bool isOpen() const { return file_ != nullptr || inMemory_; }

    // Reads the next line into `line`. Returns false at the end of the deck.
    // Throws EarlyEnd when the file cannot be read or the line is too long.
    bool readLine(std::array<char, 80>& line);

    // Reads the next line as it stands, for data whose columns are not
    // cards: every byte up to the line end, without a trailing carriage
    // return. Returns false at the end; a line longer than MAX_LINE_BYTES
    // ends the run (EarlyEnd), as for cards.
    bool readTextLine(std::string& line);
    // Gives back a line read with readTextLine: the next read of either
    // kind reads it again.
    void unreadLine(std::string line);

private:
    int nextByte();
    std::string source() const;

    std::FILE* file_ = nullptr;
    std::string path_;
    int64_t lineNumber_ = 0;
    bool inMemory_ = false;
    std::string text_;
    size_t position_ = 0;
    std::optional<std::string> unread_;
};

}  // namespace ortolan
