/*
 * Finds a keyword on a card and reads the one value after it, answering with the caller's default
 * when there is none to use.
 */
#include "engine/core/fvalue.h"

#include <array>

#include "engine/core/errprt.h"
#include "engine/core/freewk.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

float FVALUE(Session& session, std::string_view KEY, float DEFAULT, std::span<char> TXT) {
    return FVALUE(session.CARD, session.listing, session.ICOL, KEY, DEFAULT, TXT);
}

float FVALUE(const Card& CARD, Listing& listing, int32_t& ICOL, std::string_view KEY, float DEFAULT,
             std::span<char> TXT) {
    const int32_t p = MINDEX(CARD.view(), 1, Card::WIDTH, KEY);
    if (p == 0) {
        ERRPRT(listing, 12, WARNING, KEY, DEFAULT);
        return DEFAULT;
    }
    // First column past the keyword: "x=" found at column 5 gives 7. An absent keyword leaves ICOL
    // as it was.
    ICOL = p + static_cast<int32_t>(KEY.size());
    std::array<float, 1> x{};
    int32_t n = 0;
    int32_t len = 0;
    bool ok = false;
    DECODE(CARD, TXT, x, n, len, ICOL, ok);
    if (!ok) {
        ERRPRT(listing, 13, WARNING, KEY);
        return DEFAULT;
    }
    if (n == 1) return x[0];
    // Empty quotes have length 0 and so give DEFAULT.
    if (len >= 1) return QUOTED_VALUE;
    return DEFAULT;
}

}  // namespace ortolan
