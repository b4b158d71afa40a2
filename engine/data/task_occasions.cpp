/*
 * Works out the occasions a task uses, first selecting all of them and then letting a list on the
 * current card replace that.
 */
#include "engine/data/task_occasions.h"

#include "engine/core/keywords.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/varsel.h"

namespace ortolan {

OccasionList taskOccasionList(Engine& e) {
    OccasionList list;
    list.setAll(e.captures.NOCC);
    const std::string_view key = keyword(34);  // "occasions="
    if (const int32_t at = MINDEX(e.CARD.view(), 1, Card::WIDTH, key); at != 0) {
        // Columns count from 1, so a key of 10 characters found at column 5 puts the list at
        // column 15.
        VARSEL(list, e.CARD, at + static_cast<int32_t>(key.size()), e.captures.NOCC, e.listing);
    }
    return list;
}

void selectTaskOccasions(Engine& e) { e.occasions = taskOccasionList(e); }

}  // namespace ortolan
