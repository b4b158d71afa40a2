#include "engine/core/gettsk.h"

#include <algorithm>

#include "engine/core/errprt.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

namespace {

// Whether the line in columns first..first+79 continues on the next line:
// scanning back from its end over blanks, every "&" met becomes a blank, and
// the line continues when the scan reaches the line's first "&".
bool continues(Card& card, int first) {
    const int last = first + Card::LINE - 1;
    const int amp = MINDEX(card.view(), first, last, "&");
    if (amp == 0) return false;
    for (int k = last; k >= amp; --k) {
        if (card(k) == ' ') continue;
        if (card(k) != '&') return false;
        card(k) = ' ';
        if (k == amp) return true;
    }
    return false;
}

void lowerCaseOutsideQuotes(Card& card) {
    bool quoted = false;
    for (char& c : card.text) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace

void GETTSK(Session& session) {
    Control& io = session.io;
    if (io.EOF_) return;
    if (io.NEWCRD) {
        std::array<char, Card::LINE> line;
        if (!session.deck.readLine(line)) {
            io.EOF_ = true;
            return;
        }
        Card& card = session.CARD;
        card.text.fill(' ');
        std::copy(line.begin(), line.end(), card.text.begin());
        for (int first = 1; continues(card, first);) {
            if (first == 161) {
                ERRPRT(session.listing, 18, WARNING);
                break;
            }
            // A deck that ends inside a continued card keeps what was read;
            // the end of the deck is seen at the next read.
            if (!session.deck.readLine(line)) break;
            first += Card::LINE;
            std::copy(line.begin(), line.end(), card.text.begin() + (first - 1));
        }
    }
    io.NEWCRD = true;
    lowerCaseOutsideQuotes(session.CARD);
}

}  // namespace ortolan
