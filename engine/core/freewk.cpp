/*
 * Turns the free-form text of a card into numbers and quoted text. FREEWK does the scanning;
 * DECODE and FREE1 merely preset its flag to ask for one value or for all, and FREE first fetches
 * a card with GETTSK and echoes it with STRPRT. The cursor ICOL belongs to the caller, so a later
 * scan can go on where the last one stopped.
 */
#include "engine/core/freewk.h"

#include <string_view>

#include "engine/core/card.h"
#include "engine/core/gettsk.h"
#include "engine/core/number_field.h"
#include "engine/core/session.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"

namespace ortolan {

namespace {

constexpr std::string_view SEPARATORS = " ,&";
constexpr std::string_view NUMBER_CHARACTERS = "1234567890+-de.";

}  // namespace

void FREEWK(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
            bool& SINGLE) {
    // SINGLE brings the mode in and takes the success flag out; this copy holds the mode.
    const bool single = SINGLE;
    const std::string_view card = CARD.view();
    N = 0;
    LEN = 0;
    for (;;) {
        const int32_t k = VERIFY(card, ICOL, Card::WIDTH, SEPARATORS);
        if (k == 0) break;
        ICOL = k;
        if (CARD(k) == '\'') {
            ICOL = k + 1;
            const int32_t q = MINDEX(card, ICOL, Card::WIDTH, "'");
            if (q == 0) {
                SINGLE = false;
                return;
            }
            STRSET(card, ICOL, q - 1, STR);
            // A further quoted text replaces STR and LEN, while N keeps counting numbers. An empty
            // pair of quotes gives LEN 0 and is no failure.
            LEN = q - ICOL;
            ICOL = q;
        } else {
            // A field that starts with a letter in column 5 gives end = 5 and e = 4; e < ICOL then
            // marks it as no value.
            const int32_t end = VERIFY(card, ICOL, Card::WIDTH, NUMBER_CHARACTERS);
            // A number may run to the last column of the card.
            const int32_t e = end == 0 ? Card::WIDTH : end - 1;
            const auto value = e >= ICOL ? convertNumberField(CARD.columns(ICOL, e)) : std::nullopt;
            // On failure ICOL still stands at the start of the field, and the numbers read before
            // it remain in X, counted by N.
            if (!value || static_cast<size_t>(N) >= X.size()) {
                SINGLE = false;
                return;
            }
            X[N++] = *value;
            // For "12,34" from column 1, e is 2, so ICOL becomes 3 here and 4 below, past the
            // comma.
            ICOL = e + 1;
        }
        ICOL = ICOL + 1;
        if (single || ICOL > Card::WIDTH) break;
    }
    SINGLE = true;
}

void DECODE(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
            bool& OK) {
    OK = true;
    FREEWK(CARD, STR, X, N, LEN, ICOL, OK);
}

void FREE1(const Card& CARD, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, int32_t& ICOL,
           bool& OK) {
    OK = false;
    FREEWK(CARD, STR, X, N, LEN, ICOL, OK);
}

void FREE(Session& session, std::span<char> STR, std::span<float> X, int32_t& N, int32_t& LEN, bool& OK) {
    GETTSK(session);
    if (session.io.EOF_) {
        N = 0;
        LEN = 0;
        OK = false;
        return;
    }
    STRPRT(session);
    int32_t icol = 1;
    FREE1(session.CARD, STR, X, N, LEN, icol, OK);
}

}  // namespace ortolan
