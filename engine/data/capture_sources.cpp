/*
 * Supplies capture records one at a time, from the deck as cards or as text lines, or from a file;
 * next() returns false at the end. The two deck readers stop at a task or title line, which they
 * leave for the main loop, and ended_ keeps further calls from reading beyond it. A FileRecords
 * yields nothing until open() has succeeded.
 */
#include "engine/data/capture_sources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/early_end.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/line_limit.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

bool InlineRecords::next(std::string& record) {
    if (ended_) return false;
    // A card already read is used once as the first record; after that each call fetches a new
    // one.
    if (!current_) GETTSK(session_);
    current_ = false;
    const Card& card = session_.CARD;
    if (session_.io.EOF_) {
        ended_ = true;
        return false;
    }
    if (MINDEX(card.view(), 1, Card::WIDTH, keyword(1)) != 0 || MINDEX(card.view(), 1, Card::WIDTH, keyword(2)) != 0) {
        session_.io.NEWCRD = false;
        ended_ = true;
        return false;
    }
    record.assign(card.columns(1, Card::LINE));
    return true;
}

FileRecords::~FileRecords() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FileRecords::open(const std::string& path, int& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

bool FileRecords::next(std::string& record) {
    if (file_ == nullptr) return false;
    record.clear();
    int c = std::getc(file_);
    // EOF before the first byte means no further record. A last line without a newline is still
    // returned, because the loop below also ends at EOF.
    if (c == EOF) {
        if (std::ferror(file_)) {
            throw EarlyEnd("the capture-data file '" + path_ + "' could not be read: " + std::strerror(errno));
        }
        return false;
    }
    ++lineNumber_;
    const auto tooLong = [this] {
        return EarlyEnd(lineTooLong("the capture-data file '" + path_ + "'", lineNumber_));
    };
    size_t length = 0;  // bytes of the line seen so far
    for (; c != EOF && c != '\n'; c = std::getc(file_), ++length) {
        // `length` counts the bytes that are not kept as well, so the limit also holds for cards
        // cut at MAX_COLUMNS. A line of exactly MAX_LINE_BYTES bytes passes.
        if (length == MAX_LINE_BYTES) throw tooLong();
        if (form_ == LineForm::Cards && record.size() >= MAX_COLUMNS) continue;
        record += static_cast<char>(c);
    }
    if (std::ferror(file_)) {
        throw EarlyEnd("the capture-data file '" + path_ + "' could not be read: " + std::strerror(errno));
    }
    if (form_ == LineForm::Text) {
        // The carriage return goes first; blanking would otherwise turn it into a trailing blank
        // of the record.
        if (!record.empty() && record.back() == '\r') record.pop_back();
        blankControlCharacters(record);
    } else {
        std::replace_if(record.begin(), record.end(), [](char ch) {
            const auto byte = static_cast<unsigned char>(ch);
            return byte < 32 || byte == 127;
        }, ' ');
    }
    return true;
}

bool InlineTextRecords::next(std::string& record) {
    if (ended_) return false;
    if (!session_.deck.readTextLine(record)) {
        ended_ = true;
        return false;
    }
    if (isTaskOrTitleLine(record)) {
        // The line goes back before its control characters are blanked. It is moved out, so a
        // caller must not use `record` after false.
        session_.deck.unreadLine(std::move(record));
        ended_ = true;
        return false;
    }
    blankControlCharacters(record);
    return true;
}

Card cardOfLine(std::string_view line) {
    Card card;
    bool quoted = false;
    for (size_t k = 0; k < line.size() && k < static_cast<size_t>(Card::LINE); ++k) {
        char c = line[k];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) c = ' ';
        // An unclosed quote keeps the case of everything after it; "TITLE='Ab'" becomes
        // "title='Ab'".
        if (c == '\'') quoted = !quoted;
        else if (!quoted && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        card.text[k] = c;
    }
    return card;
}

bool isTaskOrTitleLine(std::string_view line) {
    // Reading the line as a card lets "TASK" in capitals count, while a keyword beyond column 80
    // does not.
    const Card card = cardOfLine(line);
    return MINDEX(card.view(), 1, Card::LINE, keyword(1)) != 0 || MINDEX(card.view(), 1, Card::LINE, keyword(2)) != 0;
}

void blankControlCharacters(std::string& line) {
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 32 && c != '\t') || byte == 127) c = ' ';
    }
}

}  // namespace ortolan
