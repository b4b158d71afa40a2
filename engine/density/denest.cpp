#include "engine/density/denest.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/errprt.h"
#include "engine/core/findet.h"
#include "engine/core/fvalue.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/stop_request.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/data/popsts.h"
#include "engine/density/densit.h"
#include "engine/density/grid_card.h"
#include "engine/density/starting_values.h"
#include "engine/estimators/estimator_table.h"

namespace ortolan {

namespace {

constexpr float DEFAULT_CONVERSION = 10000.0f;
constexpr float DEFAULT_INTERVAL = 15.0f;
constexpr float NO_VARIANCE = 1.0e-5f;

bool onCard(const Card& card, int k) { return MINDEX(card.view(), 1, Card::WIDTH, keyword(k)) != 0; }

bool endsGridList(const Card& card) { return onCard(card, 25); }                       // "end of grid definition"
bool leftForMainLoop(const Card& card) { return onCard(card, 2) || onCard(card, 1); }  // "title=", "task"

// The grid cards: read from the deck (and echoed) on the first pass, and
// from a copy of them on later passes. The copy holds whole logical cards
// (their continuation lines too), so that every pass sees the grids the
// first saw. The session's current card is only ever the last card read
// from the deck, the one the main loop is to see again when the list ended
// on a task or title card.
class GridCards {
public:
    explicit GridCards(Engine& e) : e_(e) {}

    // The next card; null at the end of the deck or of the copy.
    const Card* next() {
        if (fromDeck_) {
            GETTSK(e_);
            if (e_.io.EOF_) return nullptr;
            STRPRT(e_);
            copy_.push_back(e_.CARD);
            return &e_.CARD;
        }
        if (next_ >= copy_.size()) return nullptr;
        return &copy_[next_++];
    }

    // Later passes read the copy from its start.
    void rewind() {
        fromDeck_ = false;
        next_ = 0;
    }

private:
    Engine& e_;
    bool fromDeck_ = true;
    std::vector<Card> copy_;
    size_t next_ = 0;
};

// Without an estimator the grid cards are read and echoed, unused.
void skipGridCards(Engine& e) {
    for (;;) {
        GETTSK(e);
        if (e.io.EOF_) return;
        if (endsGridList(e.CARD)) {
            STRPRT(e);
            return;
        }
        if (leftForMainLoop(e.CARD)) {
            e.io.NEWCRD = false;
            return;
        }
        STRPRT(e);
    }
}

// A parameter of the task card; a quoted text instead of a number counts
// as not given. `present` tells whether the keyword is on the card.
float taskParameter(Engine& e, const Card& taskCard, std::string_view key, float fallback, bool& present) {
    std::array<char, 80> text{};
    const float value = FVALUE(taskCard, e.listing, e.ICOL, key, fallback, text);
    present = MINDEX(taskCard.view(), 1, Card::WIDTH, key) != 0 && value != QUOTED_VALUE;
    return present ? value : fallback;
}

enum class PassEnd { Fitted, TaskEnds };

// One pass over the grid cards with the estimator of one code; its grids
// and fit go to `pass`.
PassEnd estimatorPass(Engine& e, GridCards& cards, DenWork& w, EstimatorRoutine estimator, const Card& taskCard,
                      DensityPass& pass) {
    w.NGRID = 0;
    EstimatorContext ctx{e.stats, e.io, e.results};
    HeldResults held;
    for (;;) {
        checkStop(e.io);  // each grid's estimate may take long
        const Card* card = cards.next();
        if (card == nullptr) break;
        if (endsGridList(*card)) break;
        if (leftForMainLoop(*card)) {
            e.io.NEWCRD = false;
            break;
        }
        const int32_t g = w.NGRID + 1;
        if (g > MAX_GRIDS) {
            ERRPRT(e.listing, 5, ERROR_);
            return PassEnd::TaskEnds;
        }
        if (!readGridCard(*card, e, w, g, e.occasions)) continue;
        w.NGRID = g;
        POPSTS(e, w.XLO(g), w.XHI(g), w.YLO(g), w.YHI(g), e.occasions);
        DensityGrid grid;
        grid.card = makeTitle(card->columns(1, Card::LINE));
        grid.XLO = w.XLO(g);
        grid.XHI = w.XHI(g);
        grid.YLO = w.YLO(g);
        grid.YHI = w.YHI(g);
        for (int32_t j = 1; j <= e.occasions.NSEL; ++j) grid.occasions.push_back(e.occasions.OCCLST(j));
        grid.estimate = estimator(ctx, grid.card);
        held = carryOver(held, grid.estimate);
        const float NHAT = held.NHAT, SE = held.SE;
        grid.NHAT = NHAT;
        grid.SE = SE;
        pass.grids.push_back(std::move(grid));
        // A grid without an estimate is not used either, whatever SE it holds.
        if (SE <= NO_VARIANCE || NHAT == 0.0f) {
            e.results.line("");
            e.results.line(" Because of the zero variance of the population estimate,");
            e.results.line(" this grid will not be used.");
            w.NGRID = g - 1;
            continue;
        }
        w.AREA(g) = (w.XHI(g) - w.XLO(g)) * (w.YHI(g) - w.YLO(g)) * w.INTERV * w.INTERV;
        w.Y(g) = NHAT * w.CONV / w.AREA(g);
        w.SEY(g) = SE * w.CONV / w.AREA(g);
        DensityGrid& used = pass.grids.back();
        used.used = true;
        used.AREA = w.AREA(g);
        used.Y = w.Y(g);
        used.SEY = w.SEY(g);
    }
    if (w.NGRID < 2) {
        ERRPRT(e.listing, 9, ERROR_);
        return PassEnd::TaskEnds;
    }
    gridShapes(w);
    startingValues(w);
    bool given = false;
    const float density = taskParameter(e, taskCard, keyword(28), static_cast<float>(w.D0), given);  // "density="
    if (given) w.D0 = density;
    const float strip = taskParameter(e, taskCard, keyword(29), static_cast<float>(w.W0), given);  // "strip="
    if (given) w.W0 = strip;

    DensityContext fit{e.results, e.listing, e.io};
    pass.fit = DENSIT(fit, w, makeTitle(taskCard.columns(1, Card::LINE)));
    return PassEnd::Fitted;
}

}  // namespace

std::optional<DensityEstimation> DENEST(Engine& e) {
    if (!e.captures.CAPRD) {
        ERRPRT(e.listing, 7, ERROR_);
        return std::nullopt;
    }
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) {
        skipGridCards(e);
        return std::nullopt;
    }
    DensityEstimation result;

    const Card taskCard = e.CARD;
    bool given = false;
    const float conversion = taskParameter(e, taskCard, keyword(23), DEFAULT_CONVERSION, given);  // "conversion="
    const float interval = taskParameter(e, taskCard, keyword(24), DEFAULT_INTERVAL, given);      // "interval="

    GridCards cards(e);
    for (int32_t code = 1; code <= ESTIMATOR_COUNT; ++code) {
        const EstimatorRoutine estimator = partsOf(code).routine;
        if (!selected[code - 1]) continue;
        DenWork w;
        w.CONV = conversion;
        w.INTERV = interval;
        w.DIRECT = false;
        DensityPass& pass = result.passes.emplace_back();
        pass.code = code;
        const PassEnd end = estimatorPass(e, cards, w, estimator, taskCard, pass);
        cards.rewind();
        if (end == PassEnd::TaskEnds) break;
    }
    return result;
}

}  // namespace ortolan
