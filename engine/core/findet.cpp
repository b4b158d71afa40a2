/*
 * Turns the estimator codes on the session's current card into selection flags, and reports when
 * none could be chosen.
 */
#include "engine/core/findet.h"

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

void FINDET(Session& session, int32_t MODSEL, std::array<bool, ESTIMATOR_COUNT>& EST, bool& ANY) {
    const auto card = session.CARD.view();
    const auto onCard = [&](std::string_view key) { return MINDEX(card, 1, Card::WIDTH, key) != 0; };
    constexpr int ALL = 21, APPROPRIATE = 22;

    ANY = false;
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        bool& chosen = EST[static_cast<size_t>(d.number - 1)];
        chosen = onCard(d.code);
        ANY = ANY || chosen;
    }
    // Tested before "appr", so a card holding both selects all estimators and MODSEL is not looked
    // at.
    if (onCard(keyword(ALL))) {
        EST.fill(true);
        ANY = true;
    } else if (onCard(keyword(APPROPRIATE))) {
        // Codes named beside "appr" stay selected; without them ANY is still false here and
        // message 8 follows the warning.
        if (MODSEL == MODSEL_TBH) {
            ERRPRT(session.listing, 10, WARNING);
        } else if (MODSEL >= 1 && MODSEL <= 7) {
            // MODSEL counts from 1: 3 sets EST[2].
            EST[MODSEL - 1] = true;
            ANY = true;
        } else {
            ERRPRT(session.listing, 11, ERROR_);
        }
    }
    if (!ANY) ERRPRT(session.listing, 8, ERROR_);
}

}  // namespace ortolan
