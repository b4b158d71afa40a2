#include "engine/estimators/popest.h"

#include <array>

#include "engine/core/errprt.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/task_occasions.h"
#include "engine/estimators/estimator_table.h"

namespace ortolan {

void POPEST(Engine& e) {
    if (!e.captures.CAPRD) {
        ERRPRT(e.listing, 7, ERROR_);
        return;
    }
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) return;

    selectTaskOccasions(e);
    POPSTS(e, 1.0f, e.captures.XMAX, 1.0f, e.captures.YMAX, e.occasions);

    EstimatorContext ctx{e.stats, e.io, e.results};
    HeldResults held;
    for (int code = 1; code <= ESTIMATOR_COUNT; ++code) {
        if (selected[code - 1]) held = carryOver(held, ESTIMATORS[code - 1](ctx, e.captures.DATLBL));
    }
}

}  // namespace ortolan
