/*
 * Passes the whole task to the reader of the lowest selected code and returns that reader's result
 * unchanged.
 */
#include "engine/estimators/readp.h"

#include <array>

#include "engine/core/findet.h"
#include "engine/data/engine.h"
#include "engine/estimators/estimator_table.h"

namespace ortolan {

std::optional<Estimate> READP(Engine& e) {
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) return std::nullopt;

    // The first code chosen.
    for (int code = 1; code <= ESTIMATOR_COUNT; ++code) {
        // With codes 2 and 5 selected, reader 2 runs and the loop ends.
        if (selected[code - 1]) return partsOf(code).reader(e);
    }
    return std::nullopt;
}

}  // namespace ortolan
