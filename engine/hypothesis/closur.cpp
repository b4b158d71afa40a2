#include "engine/hypothesis/closur.h"

#include "engine/core/errprt.h"
#include "engine/core/keywords.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/data/varsel.h"
#include "engine/hypothesis/closwk.h"

namespace ortolan {

namespace {

constexpr int32_t kOccasionsKeyword = 34;  // "occasions="
constexpr int32_t kListOffset = 10;         // the list starts after "occasions="

}  // namespace

void CLOSUR(Engine& engine) {
    if (!engine.captures.CAPRD) {
        ERRPRT(engine.listing, 7, ERROR_);
        return;
    }
    engine.occasions.setAll(engine.captures.NOCC);
    const int32_t at = MINDEX(engine.CARD.view(), 1, Card::WIDTH, keyword(kOccasionsKeyword));
    if (at != 0) VARSEL(engine.occasions, engine.CARD, at + kListOffset, engine.captures.NOCC, engine.listing);
    // An empty list gives statistics without animals: the test says so.
    POPSTS(engine, 1.0f, engine.captures.XMAX, 1.0f, engine.captures.YMAX, engine.occasions);
    HypothesisContext ctx = hypothesisContext(engine);
    CLOSWK(ctx, engine.occasions);
}

void CLOSU1(HypothesisContext& ctx) {
    OccasionList all;
    all.setAll(ctx.captures.NOCC);
    CLOSWK(ctx, all);
}

}  // namespace ortolan
