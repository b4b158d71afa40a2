/*
 * Reads structure cards into the simulation structure, one per pass, until the input ends or a
 * card with keyword 1 or 2 turns up. The keyword found on a card picks its reader, which starts in
 * the column just after it. An unrecognized card is reported and reading goes on; a reading marked
 * as ended makes the result false.
 */
#include "engine/simulation/structure_cards.h"

#include <array>
#include <string_view>

#include "engine/core/errprt.h"
#include "engine/core/freewk.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/simulation/group_cards.h"

namespace ortolan {

namespace {

constexpr int32_t kNotRecognized = 3;  // "Above card not recognized."

int32_t columnOf(const Card& card, std::string_view key) { return MINDEX(card.view(), 1, Card::WIDTH, key); }

// Column after the keyword that starts at `at`.
int32_t after(int32_t at, std::string_view key) { return at + static_cast<int32_t>(key.size()); }

void readDataLabel(Engine& e, int32_t col) {
    Title text = makeTitle("");
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    DECODE(e.CARD, text, x, n, len, col, ok);
    // A label is taken only when n is 0 and there is some text; otherwise DATLBL keeps its value
    // and the next card is read.
    if (ok && n == 0 && len >= 1) {
        e.captures.DATLBL = text;
    } else {
        ERRPRT(e.listing, kNotRecognized, ERROR_);
    }
}

// All messages are printed before the verdict, and a reading may carry messages without ending the
// task.
bool report(Engine& e, const CardReading& reading) {
    for (const int32_t message : reading.messages) ERRPRT(e.listing, message, ERROR_);
    return !reading.ended;
}

}  // namespace

bool readStructureCards(Engine& e, SimulationStructure& sc) {
    for (;;) {
        GETTSK(e);
        if (e.io.EOF_) return true;
        // Tested before STRPRT, so the card that closes the structure is not passed to it here.
        if (columnOf(e.CARD, keyword(1)) != 0 || columnOf(e.CARD, keyword(2)) != 0) {
            e.io.NEWCRD = false;
            return true;
        }
        STRPRT(e);
        const int32_t data = columnOf(e.CARD, keyword(32));
        const int32_t heterogeneity = columnOf(e.CARD, keyword(43));
        const int32_t behavior = columnOf(e.CARD, keyword(44));
        const int32_t time = columnOf(e.CARD, keyword(45));
        // A card with several of these keywords goes to the first match in this order.
        if (data != 0) {
            readDataLabel(e, after(data, keyword(32)));
        } else if (heterogeneity != 0) {
            const int32_t SCOL = after(heterogeneity, keyword(43));
            // Groups are read against sc.N, so the population must be set before this loop starts.
            if (!report(e, readGroupCard(e.CARD, SCOL, sc.N, sc.NHG, sc.NH, sc.HPAR))) return false;
        } else if (behavior != 0) {
            const int32_t SCOL = after(behavior, keyword(44));
            if (!report(e, readGroupCard(e.CARD, SCOL, sc.N, sc.NBG, sc.NB, sc.BPAR))) return false;
        } else if (time != 0) {
            const int32_t SCOL = after(time, keyword(45));
            if (!report(e, readTimeCard(e.CARD, SCOL, sc.t, sc.TPAR))) return false;
        } else {
            ERRPRT(e.listing, kNotRecognized, ERROR_);
        }
    }
}

}  // namespace ortolan
