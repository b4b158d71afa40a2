/*
 * Supplies capture records one at a time from cards of the deck, text lines of the deck or a file,
 * behind the same next() call. The two deck sources stop at a task or title line and leave it for
 * the main loop. The helpers at the end read a raw line as a card would, which lets the text
 * source recognise that stopping line.
 */
#include "engine/data/capture_sources.h"

#include <algorithm>
#include <string>

#include "engine/core/early_end.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

bool InlineRecords::next(std::string& record) {
    // Once ended, no more cards are taken: another GETTSK could go past the card left for the main
    // loop.
    if (ended_) return false;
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

bool FileRecords::open(const std::string& path, int& error) {
    path_ = path;
    return reader_.open(path, "the capture-data file '" + path + "'", error);
}

bool FileRecords::next(std::string& record) {
    if (!reader_.readLine(record)) return false;
    // Looked for before the blanking and the cut, which would otherwise turn the NUL into a blank
    // or drop it. One at index 4 is reported as column 5.
    if (const size_t nul = record.find('\0'); nul != std::string::npos) {
        const std::string number = std::to_string(reader_.lineNumber());
        const std::string what =
            " holds a NUL byte in column " + std::to_string(nul + 1) + "; no text does: save the file as text (UTF-8)";
        throw UnreadableText("record " + number + " of " + reader_.source() + what, reader_.source(),
                             "Record " + number + what + ".");
    }
    if (form_ == LineForm::Text) {
        blankControlCharacters(record);
    } else {
        if (record.size() > MAX_COLUMNS) record.resize(MAX_COLUMNS);
        std::replace_if(
            record.begin(), record.end(),
            [](char ch) {
                const auto byte = static_cast<unsigned char>(ch);
                return byte < 32 || byte == 127;
            },
            ' ');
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
        // The move leaves record without a defined content, so callers may use it only after a
        // true return.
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
        // Each quote switches the folding off or on: FILE='Hare.DAT' reads as file='Hare.DAT'.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        card.text[k] = c;
    }
    return card;
}

bool isTaskOrTitleLine(std::string_view line) {
    const Card card = cardOfLine(line);
    return MINDEX(card.view(), 1, Card::LINE, keyword(1)) != 0 || MINDEX(card.view(), 1, Card::LINE, keyword(2)) != 0;
}

void blankControlCharacters(std::string& line) {
    for (char& c : line) {
        // Without the unsigned cast, the bytes of UTF-8 letters beyond ASCII would be negative
        // where char is signed, and be blanked as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 32 && c != '\t') || byte == 127) c = ' ';
    }
}

}  // namespace ortolan
