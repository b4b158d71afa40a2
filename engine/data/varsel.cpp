/*
 * Expands the items parsed from a card into single occasion numbers, checking each one before it
 * is appended.
 */
#include "engine/data/varsel.h"

#include <string>

#include "engine/core/fortran_format.h"
#include "engine/data/list_syntax.h"

namespace ortolan {

void VARSEL(OccasionList& list, const Card& CARD, int32_t ICOL, int32_t maxOccasion, Listing& listing) {
    list.NSEL = 0;
    parseList(CARD, ICOL, listing, [&](const ListItem& item) -> std::optional<std::string> {
        // With maxOccasion 8, 1-10/3 appends 1, 4 and 7, then 10 is refused and those three stay.
        for (int32_t n = item.first; n <= item.last; n += item.step) {
            if (n < 1 || n > maxOccasion) {
                return " The occasion ending in col." + fmtI(item.column, 3) + " is not between 1 and" +
                       fmtI(maxOccasion, 3) + ".";
            }
            // Repeated occasions are not merged, so they count towards the limit too.
            if (list.NSEL == MAX_OCCASIONS) {
                return " The list ending in col." + fmtI(item.column, 3) + " has more than 18 occasions.";
            }
            list.NSEL += 1;
            list.OCCLST(list.NSEL) = n;
        }
        return std::nullopt;
    });
}

}  // namespace ortolan
