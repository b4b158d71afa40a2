/*
 * Runs the chosen estimators one after another on statistics worked out once for the selected
 * occasions, so their estimates share the same data.
 */
#include "engine/estimators/popest.h"

#include <array>

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/task_occasions.h"
#include "engine/estimators/estimator_table.h"

namespace ortolan {

std::optional<PopulationEstimates> POPEST(Engine& e) {
    if (!e.captures.CAPRD) {
        ERRPRT(e.listing, 7, ERROR_);
        return std::nullopt;
    }
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) return std::nullopt;

    selectTaskOccasions(e);
    // Needs the occasion list filled by the call above, and fills the e.stats that RMT1 and the
    // routines below read.
    POPSTS(e, 1.0f, e.captures.XMAX, 1.0f, e.captures.YMAX, e.occasions);

    PopulationEstimates result;
    for (int32_t j = 1; j <= e.occasions.NSEL; ++j) result.occasions.push_back(e.occasions.OCCLST(j));
    result.animals = static_cast<int32_t>(e.stats.RMT1);
    EstimatorContext ctx{e.stats, e.io, e.results};
    for (int code = 1; code <= ESTIMATOR_COUNT; ++code) {
        // Codes start at 1 and flags at 0: code 3 reads selected[2].
        if (selected[code - 1]) result.estimates.push_back(partsOf(code).routine(ctx, e.captures.DATLBL));
    }
    return result;
}

}  // namespace ortolan
