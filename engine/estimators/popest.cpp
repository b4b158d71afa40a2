#include "engine/estimators/popest.h"

#include <array>

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/varsel.h"
#include "engine/estimators/estimator.h"
#include "engine/estimators/jack.h"
#include "engine/estimators/null_.h"

namespace ortolan {

namespace {

// The estimator of each code, 1 to 10; a code whose estimator is not built
// yet is skipped.
constexpr std::array<EstimatorRoutine, ESTIMATOR_COUNT> ESTIMATORS = {
    NULL_,    // 1 null: M(o)
    JACK,     // 2 jack: M(h), jackknife
    nullptr,  // 3 zipp: M(b), Zippin
    nullptr,  // 4 remo: M(bh), generalized removal
    nullptr,  // 5 darr: M(t), Darroch
    nullptr,  // 6 mth-: M(th), Chao
    nullptr,  // 7 mtb-: M(tb), Burnham
    nullptr,  // 8 mt-c: M(t), Chao
    nullptr,  // 9 mh-c: M(h), Chao
    nullptr,  // 10 mbh-: M(bh), Pollock and Otto
};

}  // namespace

void POPEST(Engine& e) {
    if (!e.captures.CAPRD) {
        ERRPRT(e.listing, 7, ERROR_);
        return;
    }
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) return;

    e.occasions.setAll(e.captures.NOCC);
    if (const int32_t at = MINDEX(e.CARD.view(), 1, Card::WIDTH, keyword(34)); at != 0) {
        VARSEL(e.occasions, e.CARD, at + 10, e.captures.NOCC, e.listing);
    }
    POPSTS(e, 1.0f, e.captures.XMAX, 1.0f, e.captures.YMAX, e.occasions);

    EstimatorContext ctx{e.stats, e.io, e.results};
    float nhat = 0.0f, se = 0.0f;
    int32_t lower = 0, upper = 0;
    for (int code = 1; code <= ESTIMATOR_COUNT; ++code) {
        if (selected[code - 1] && ESTIMATORS[code - 1] != nullptr) {
            ESTIMATORS[code - 1](ctx, e.captures.DATLBL, nhat, se, lower, upper);
        }
    }
}

}  // namespace ortolan
