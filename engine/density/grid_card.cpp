#include "engine/density/grid_card.h"

#include <string_view>

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/varsel.h"
#include "engine/density/list_ends.h"

namespace ortolan {

namespace {

// The bounds given by the list after KEY, or false when the key is absent or
// its list does not give a positive, increasing pair.
bool readBounds(const Card& card, Engine& e, std::string_view KEY, float& low, float& high) {
    const int32_t at = MINDEX(card.view(), 1, Card::WIDTH, KEY);
    if (at == 0) return false;
    const ListEnds ends = readListEnds(card, at + static_cast<int32_t>(KEY.size()), e.listing);
    if (ends.count == 0) return false;
    low = static_cast<float>(ends.first);
    high = static_cast<float>(ends.last);
    return low < high && high > 0.0f && low > 0.0f;
}

// The grid's occasions. The list must hold occasions of the data: from 1 to
// the number read. VARSEL stops, with its message, at the first occasion
// beyond them (and at an error of the list syntax); a list it stopped
// short is not the list the card gives, and fails the check as well.
bool readOccasions(const Card& card, Engine& e, OccasionList& list) {
    const int32_t NOCC = e.captures.NOCC;
    const std::string_view key = keyword(34);  // "occasions="
    const int32_t at = MINDEX(card.view(), 1, Card::WIDTH, key);
    if (at == 0) {
        list.setAll(NOCC);
        return true;
    }
    const int32_t linesBefore = e.listing.LINES;
    VARSEL(list, card, at + static_cast<int32_t>(key.size()), NOCC, e.listing);
    const bool stopped = e.listing.LINES != linesBefore;
    return !stopped && list.NSEL >= 1 && list.OCCLST(list.NSEL) <= NOCC && list.OCCLST(1) > 0;
}

}  // namespace

bool readGridCard(const Card& card, Engine& e, DenWork& w, int32_t g, OccasionList& list) {
    const bool ok = readBounds(card, e, keyword(26), w.XLO(g), w.XHI(g)) &&  // "x="
                    readBounds(card, e, keyword(27), w.YLO(g), w.YHI(g)) &&  // "y="
                    readOccasions(card, e, list);
    if (!ok) ERRPRT(e.listing, 4, ERROR_);
    return ok;
}

}  // namespace ortolan
