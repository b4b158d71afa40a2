/*
 * Supplies the deck line by line from a file or from a text in memory, a difference that nextByte
 * hides from the readers. Cards are read through readTextLine, so both kinds of read share the
 * length limit, the line count and the single slot for a line given back. A deck has to be opened
 * before reading; until then nextByte reports the end.
 */
#include "engine/core/deck.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/early_end.h"
#include "engine/core/line_limit.h"

namespace ortolan {

Deck::~Deck() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Deck::open(const std::string& path, int& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

void Deck::openText(std::string text) {
    text_ = std::move(text);
    position_ = 0;
    inMemory_ = true;
}

int Deck::nextByte() {
    if (inMemory_) {
        if (position_ >= text_.size()) return EOF;
        // Without the cast, byte 255 could become -1 where char is signed and pass for EOF.
        return static_cast<unsigned char>(text_[position_++]);
    }
    if (file_ == nullptr) return EOF;
    const int c = std::getc(file_);
    // getc returns EOF for a failure as well as for the end; without this test an unreadable file
    // would pass for a short deck.
    if (c == EOF && std::ferror(file_)) {
        throw EarlyEnd(source() + " could not be read: " + std::strerror(errno));
    }
    return c;
}

std::string Deck::source() const { return inMemory_ ? "the deck" : "the deck '" + path_ + "'"; }

bool Deck::readLine(std::array<char, 80>& line) {
    std::string text;
    if (!readTextLine(text)) return false;
    line.fill(' ');
    for (size_t k = 0; k < text.size() && k < line.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        line[k] = (byte < 32 || byte == 127) ? ' ' : static_cast<char>(byte);
    }
    return true;
}

bool Deck::readTextLine(std::string& line) {
    line.clear();
    // A line given back was counted when first read, so lineNumber_ stays as it is.
    if (unread_) {
        line = std::move(*unread_);
        unread_.reset();
        return true;
    }
    int c = nextByte();
    // Only an end before the first byte counts as the end of the deck, so a last line without a
    // newline is still returned.
    if (c == EOF) return false;
    ++lineNumber_;
    for (; c != EOF && c != '\n'; c = nextByte()) {
        if (line.size() == MAX_LINE_BYTES) throw EarlyEnd(lineTooLong(source(), lineNumber_));
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void Deck::unreadLine(std::string line) { unread_ = std::move(line); }

}  // namespace ortolan
