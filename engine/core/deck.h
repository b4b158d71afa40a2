#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace ortolan {

// The deck: a text file read one 80-column line at a time. Lines are taken as
// bytes; a trailing carriage return (a deck written on DOS) is dropped,
// columns beyond 80 are ignored, short lines are padded with blanks, and
// control characters (tab, NUL and the like) read as blanks, so that they
// separate values as a blank does and cannot upset the column layout.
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
    // Throws EarlyEnd when the file cannot be read.
    bool readLine(std::array<char, 80>& line);

private:
    int nextByte();

    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::string text_;
    size_t position_ = 0;
};

}  // namespace ortolan
