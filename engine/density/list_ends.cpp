/*
 * Reduces a parsed list to its first value, last value and length, updating them item by item
 * without storing the values.
 */
#include "engine/density/list_ends.h"

#include "engine/data/list_syntax.h"

namespace ortolan {

ListEnds readListEnds(const Card& CARD, int32_t ICOL, Listing& listing) {
    ListEnds ends;
    parseList(CARD, ICOL, listing, [&](const ListItem& item) -> std::optional<std::string> {
        const int32_t steps = (item.last - item.first) / item.step;
        if (ends.count == 0) ends.first = item.first;
        // For 2-9/3, steps = 7 / 3 = 2, so last is 8, not 9.
        ends.last = item.first + steps * item.step;
        ends.count += static_cast<int64_t>(steps) + 1;
        return std::nullopt;
    });
    return ends;
}

}  // namespace ortolan
