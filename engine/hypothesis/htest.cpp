#include "engine/hypothesis/htest.h"

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/varsel.h"
#include "engine/hypothesis/htestw.h"

namespace ortolan {

namespace {

constexpr int32_t kOccasionsKeyword = 34;  // "occasions="
constexpr int32_t kListOffset = 10;         // the list starts after "occasions="

}  // namespace

void HTEST(Engine& engine) {
    if (!engine.captures.CAPRD) {
        if (engine.io.PRINT) ERRPRT(engine.listing, 7, ERROR_);
        return;
    }
    engine.occasions.setAll(engine.captures.NOCC);
    const int32_t at = MINDEX(engine.CARD.view(), 1, Card::WIDTH, keyword(kOccasionsKeyword));
    if (at != 0) VARSEL(engine.occasions, engine.CARD, at + kListOffset, engine.captures.NOCC, engine.listing);
    // An empty list goes straight to the no-recaptures exit, statistics untouched.
    if (engine.occasions.NSEL > 0) {
        POPSTS(engine, 1.0f, engine.captures.XMAX, 1.0f, engine.captures.YMAX, engine.occasions);
    }
    HypothesisContext ctx = hypothesisContext(engine);
    HTESTW(ctx, engine.occasions);
}

void HTEST1(HypothesisContext& ctx) {
    OccasionList all;
    all.setAll(ctx.captures.NOCC);
    HTESTW(ctx, all);
}

}  // namespace ortolan
