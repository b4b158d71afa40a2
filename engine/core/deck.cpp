/*
 * Hands out the deck's lines raw or as 80-column cards; both go through readTextLine, so a line
 * given back comes first either way.
 */
#include "engine/core/deck.h"

#include <string>

namespace ortolan {

bool Deck::open(const std::string& path, int& error) { return reader_.open(path, "the deck '" + path + "'", error); }

void Deck::openText(std::string text) { reader_.openText(std::move(text), "the deck"); }

void Deck::openText(std::string text, const std::string& path) {
    reader_.openText(std::move(text), "the deck '" + path + "'");
}

bool Deck::readLine(std::array<char, 80>& line) {
    std::string text;
    if (!readTextLine(text)) return false;
    line.fill(' ');
    for (size_t k = 0; k < text.size() && k < line.size(); ++k) {
        // Unsigned, so that bytes from 128 up do not compare below 32 where char is signed.
        const auto byte = static_cast<unsigned char>(text[k]);
        line[k] = (byte < 32 || byte == 127) ? ' ' : static_cast<char>(byte);
    }
    return true;
}

bool Deck::readTextLine(std::string& line) {
    if (unread_) {
        line = std::move(*unread_);
        unread_.reset();
        return true;
    }
    return reader_.readLine(line);
}

// There is room for one line: a second one given back before a read replaces the first.
void Deck::unreadLine(std::string line) { unread_ = std::move(line); }

}  // namespace ortolan
