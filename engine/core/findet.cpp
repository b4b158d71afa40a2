/*
 * Turns the estimator codes on the current card into ten flags. Single codes are read first; then
 * ALL sets every flag, or else APPROPRIATE adds the selected model's estimator to those already
 * found. When nothing is selected by the end, message 8 follows, even after message 10 or 11.
 */
#include "engine/core/findet.h"

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

void FINDET(Session& session, int32_t MODSEL, std::array<bool, ESTIMATOR_COUNT>& EST, bool& ANY) {
    const auto card = session.CARD.view();
    const auto onCard = [&](int k) { return MINDEX(card, 1, Card::WIDTH, keyword(k)) != 0; };
    constexpr int FIRST_CODE = 11, ALL = 21, APPROPRIATE = 22;

    ANY = false;
    for (int i = 1; i <= ESTIMATOR_COUNT; ++i) {
        // The codes are consecutive keywords from 11, so estimator 6 is looked up as keyword 16
        // and stored in EST[5].
        EST[i - 1] = onCard(FIRST_CODE + i - 1);
        ANY = ANY || EST[i - 1];
    }
    if (onCard(ALL)) {
        EST.fill(true);
        ANY = true;
    } else if (onCard(APPROPRIATE)) {
        if (MODSEL == MODSEL_TBH) {
            ERRPRT(session.listing, 10, WARNING);
        } else if (MODSEL >= 1 && MODSEL <= 7) {
            EST[MODSEL - 1] = true;
            ANY = true;
        } else {
            ERRPRT(session.listing, 11, ERROR_);
        }
    }
    if (!ANY) ERRPRT(session.listing, 8, ERROR_);
}

}  // namespace ortolan
