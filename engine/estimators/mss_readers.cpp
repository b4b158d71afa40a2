#include "engine/estimators/mss_readers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "engine/core/conversions.h"
#include "engine/core/errprt.h"
#include "engine/core/freewk.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/data/engine.h"
#include "engine/estimators/estimator_table.h"

namespace ortolan {

namespace {

constexpr int32_t JACKKNIFE_OCCASIONS = 31;  // "a great many trapping occasions"

// The reading of one reader: its label and the numbers of its last card.
class StatisticsCards {
public:
    explicit StatisticsCards(Engine& e) : e_(e) { label_.fill(' '); }

    // Reads the next card's numbers; message 4 unless the card holds between
    // `least` and `most` numbers and scans cleanly. A task or title card is
    // not a statistics card: it is left for the main loop and reads as a
    // card without numbers.
    int32_t read(int32_t least, int32_t most) {
        x_.fill(0.0f);
        int32_t n = 0, len = 0;
        bool ok = false;
        GETTSK(e_);
        const auto card = e_.CARD.view();
        if (e_.io.EOF_) {
            ok = false;
        } else if (MINDEX(card, 1, Card::WIDTH, keyword(1)) != 0 || MINDEX(card, 1, Card::WIDTH, keyword(2)) != 0) {
            e_.io.NEWCRD = false;
        } else {
            STRPRT(e_);
            int32_t icol = 1;
            FREE1(e_.CARD, label_, x_, n, len, icol, ok);
        }
        if (!ok || n < least || n > most) ERRPRT(e_.listing, 4, ERROR_);
        return n;
    }

    float value(int k) const { return x_[k - 1]; }
    int32_t integer(int k) const { return truncateToInt(x_[k - 1]); }
    const Title& label() const { return label_; }

private:
    Engine& e_;
    Title label_;
    std::array<float, 120> x_{};
};

// The number of occasions of the first card; message 4 when it is below 1
// and message 5 when the statistics record has no room for it.
std::optional<int32_t> occasions(Engine& e, int32_t t, int32_t most) {
    if (t < 1) {
        ERRPRT(e.listing, 4, ERROR_);
        return std::nullopt;
    }
    if (t > most) {
        ERRPRT(e.listing, 5, ERROR_);
        return std::nullopt;
    }
    return t;
}

int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// One call of the estimator of `code`; nothing is carried on from it.
Estimate run(Engine& e, int code, const Title& label) {
    EstimatorContext ctx{e.stats, e.io, e.results};
    return partsOf(code).routine(ctx, label);
}

void setTimes(Stats& s, int32_t t) {
    s.ITT = t;
    s.RTT = static_cast<float>(t);
}

// t on its own card, then the frequencies f(1), f(2), ... (at most t).
std::optional<int32_t> readFrequencies(Engine& e, StatisticsCards& cards, int32_t most) {
    cards.read(1, 1);
    const auto t = occasions(e, cards.integer(1), most);
    if (!t) return std::nullopt;
    Stats& s = e.stats;
    s = Stats();
    setTimes(s, *t);
    const int32_t given = std::min(cards.read(0, *t), *t);
    int64_t captures = 0, animals = 0;
    for (int k = 1; k <= given; ++k) {
        s.FK(k) = cards.integer(k);
        captures += static_cast<int64_t>(k) * s.FK(k);
        animals += s.FK(k);
    }
    s.NDOT = static_cast<float>(captures);
    if (*t + 1 <= Stats().BIGM.size()) s.BIGM(*t + 1) = clampToInt(animals);
    s.RMT1 = static_cast<float>(animals);
    s.MDOT = s.NDOT - s.RMT1;
    s.SUMM = 0.0f;
    return t;
}

// t on its own card, then the animals removed on each occasion, u(1..t).
bool readRemovals(Engine& e, StatisticsCards& cards) {
    cards.read(1, 1);
    const auto t = occasions(e, cards.integer(1), MAX_OCCASIONS);
    if (!t) return false;
    Stats& s = e.stats;
    s = Stats();
    setTimes(s, *t);
    cards.read(*t, *t);
    int64_t marked = 0, summ = 0;
    for (int j = 1; j <= *t; ++j) {
        s.NJ(j) = cards.integer(j);
        s.BIGM(j) = clampToInt(marked);
        summ += marked;
        marked += s.NJ(j);
    }
    s.BIGM(*t + 1) = clampToInt(marked);
    s.RMT1 = static_cast<float>(marked);
    s.FK(1) = clampToInt(marked);
    s.NDOT = s.RMT1;
    s.MDOT = 0.0f;
    s.SUMM = static_cast<float>(summ);
    return true;
}

}  // namespace

std::optional<Estimate> READNL(Engine& e) {
    StatisticsCards cards(e);
    cards.read(3, 3);
    const auto t = occasions(e, truncateToInt(cards.value(1) + 0.5f), MAX_OCCASIONS);
    if (!t) return std::nullopt;
    Stats& s = e.stats;
    s = Stats();
    setTimes(s, *t);
    s.NDOT = cards.value(2);
    s.RMT1 = cards.value(3);
    s.BIGM(*t + 1) = truncateToInt(cards.value(3) + 0.5f);
    s.MDOT = s.NDOT - s.RMT1;
    s.SUMM = 0.0f;
    return run(e, 1, cards.label());
}

std::optional<Estimate> READJ(Engine& e) {
    StatisticsCards cards(e);
    if (!readFrequencies(e, cards, JACKKNIFE_OCCASIONS)) return std::nullopt;
    return run(e, 2, cards.label());
}

std::optional<Estimate> READZP(Engine& e) {
    StatisticsCards cards(e);
    if (!readRemovals(e, cards)) return std::nullopt;
    return run(e, 3, cards.label());
}

std::optional<Estimate> READRM(Engine& e) {
    StatisticsCards cards(e);
    if (!readRemovals(e, cards)) return std::nullopt;
    return run(e, 4, cards.label());
}

std::optional<Estimate> READDR(Engine& e) {
    StatisticsCards cards(e);
    cards.read(2, 2);
    const auto t = occasions(e, truncateToInt(cards.value(1) + 0.5f), MAX_OCCASIONS);
    if (!t) return std::nullopt;
    const float mt1 = cards.value(2);
    Stats& s = e.stats;
    s = Stats();
    setTimes(s, *t);
    s.RMT1 = mt1;
    s.BIGM(*t + 1) = truncateToInt(mt1 + 0.5f);
    cards.read(*t, *t);
    float captures = 0.0f;
    for (int j = 1; j <= *t; ++j) {
        s.NJ(j) = cards.integer(j);
        captures += cards.value(j);
    }
    s.NDOT = captures;
    s.MDOT = s.NDOT - s.RMT1;
    s.SUMM = 0.0f;
    return run(e, 5, cards.label());
}

std::optional<Estimate> READTB(Engine& e) {
    StatisticsCards cards(e);
    cards.read(1, 1);
    const auto t = occasions(e, cards.integer(1), MAX_OCCASIONS);
    if (!t) return std::nullopt;
    Stats& s = e.stats;
    s = Stats();
    setTimes(s, *t);
    const int32_t counts = std::min(cards.read(0, *t), *t);
    for (int j = 1; j <= counts; ++j) s.NJ(j) = cards.integer(j);
    const int32_t marked = std::min(cards.read(0, *t + 1), *t + 1);
    for (int j = 1; j <= marked; ++j) s.BIGM(j) = cards.integer(j);
    // M(t+1) as a real, which the estimator reads beside the integer.
    s.RMT1 = static_cast<float>(s.BIGM(*t + 1));
    return run(e, 7, cards.label());
}

std::optional<Estimate> READCT(Engine& e) {
    StatisticsCards cards(e);
    if (!readFrequencies(e, cards, MAX_OCCASIONS)) return std::nullopt;
    return run(e, 8, cards.label());
}

std::optional<Estimate> READCH(Engine& e) {
    StatisticsCards cards(e);
    const auto t = readFrequencies(e, cards, MAX_OCCASIONS);
    if (!t) return std::nullopt;
    const int32_t given = std::min(cards.read(0, *t), *t);
    for (int j = 1; j <= given; ++j) e.stats.ZJ(j) = cards.integer(j);
    return run(e, 9, cards.label());
}

std::optional<Estimate> READTH(Engine& e) {
    e.listing.write(" Cannot specify MSS for Model M(th).");
    return std::nullopt;
}

std::optional<Estimate> READPO(Engine& e) {
    StatisticsCards cards(e);
    if (!readRemovals(e, cards)) return std::nullopt;
    return run(e, 10, cards.label());
}

}  // namespace ortolan
