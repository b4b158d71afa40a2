/*
 * Prints the current card on the input page, with listing.LINES counting the lines that page has
 * taken.
 */
#include "engine/core/strprt.h"

#include <string>

#include "engine/core/copy.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"
#include "engine/core/title.h"

namespace ortolan {

void STRPRT(Session& session) {
    constexpr int PAGE_LINES = 55;
    Listing& listing = session.listing;
    // The count is tested before the card is written, so a card begun at 54 can still bring it to
    // 58: two lines, then up to two continuation segments.
    if (listing.LINES >= PAGE_LINES) {
        COPY(session);
        TITLE(listing);
        listing.LINES = 0;
    }
    listing.write("");
    listing.write(" Input---" + std::string(session.CARD.columns(1, 80)));
    listing.LINES += 2;
    for (int first : {81, 161}) {
        const int last = first + Card::LINE - 1;
        if (VERIFY(session.CARD.view(), first, last, " ") != 0) {
            listing.write(" Input---" + std::string(session.CARD.columns(first, last)));
            listing.LINES += 1;
        }
    }
}

}  // namespace ortolan
