/*
 * Counts captures in one pass over the animals. For each animal the listed occasions are tested
 * against the window first, and the results kept in caught then feed the counts that need the
 * animal's total number of captures. The overall sums are formed last from the per-occasion
 * counts. POPSTS checks the dimensions before it replaces the engine's record.
 */
#include "engine/data/popsts.h"

#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/data/engine.h"

namespace ortolan {

Stats computeStats(const CaptureStore& store, float XLO, float XHI, float YLO, float YHI, const OccasionList& list) {
    Stats s;
    const int t = list.NSEL;
    // Indexed by position in the list, not by occasion number. The loop below rewrites entries
    // 1..t for each animal, so nothing carries over.
    std::array<bool, MAX_OCCASIONS + 1> caught{};
    for (int k = 1; k <= store.NANIM; ++k) {
        bool seen = false;
        for (int j = 1; j <= t; ++j) {
            const int32_t occasion = list.OCCLST(j);
            bool in = false;
            // Tested before the store is read, since the list may name occasions it does not hold.
            if (occasion >= 1 && occasion <= store.NOCC) {
                const float x = store.x(k, occasion), y = store.y(k, occasion);
                in = YLO <= y && y <= YHI && XLO <= x && x <= XHI;
            }
            caught[j] = in;
            if (in) {
                s.NJ(j) += 1;
                s.NCAPK(k) += 1;
                seen = true;
            }
            // BIGM(j + 1) counts animals caught at or before position j. With t = 5, an animal
            // first caught at position 2 adds 1 to BIGM(3) through BIGM(6).
            if (seen) s.BIGM(j + 1) += 1;
        }
        const int32_t captures = s.NCAPK(k);
        // Animals without a capture in the window must stop here, as captures is used as an index
        // below.
        if (captures == 0) continue;
        for (int i = 1; i <= t; ++i) {
            if (!caught[i]) continue;
            if (captures == 1) s.ZJ(i) += 1;
            s.FDAY(i, captures) += 1.0f;
            for (int j = i + 1; j <= t; ++j) {
                if (caught[j]) {
                    s.PAIRS(i, j) += 1.0f;
                    s.PAIRS(j, i) = s.PAIRS(i, j);
                }
            }
        }
        s.FK(captures) += 1;
    }
    s.RTT = static_cast<float>(t);
    s.ITT = t;
    // The number of different animals caught. If three animals have 2, 1 and 1 captures, NDOT is
    // 4, RMT1 is 3 and MDOT, the recaptures, is 1.
    s.RMT1 = static_cast<float>(s.BIGM(t + 1));
    int32_t ndot = 0, summ = 0;
    for (int j = 1; j <= t; ++j) {
        ndot += s.NJ(j);
        summ += s.BIGM(j);
    }
    s.NDOT = static_cast<float>(ndot);
    s.MDOT = s.NDOT - s.RMT1;
    s.SUMM = static_cast<float>(summ);
    return s;
}

void POPSTS(Engine& engine, float XLO, float XHI, float YLO, float YHI, const OccasionList& list) {
    const CaptureStore& store = engine.captures;
    if (store.NANIM > MAX_ANIMALS || store.NOCC > MAX_OCCASIONS || list.NSEL > MAX_OCCASIONS) {
        ERRPRT(engine.listing, 5, ERROR_);
        throw EarlyEnd("the capture data exceed the program's dimensions");
    }
    engine.stats = computeStats(store, XLO, XHI, YLO, YHI, list);
}

}  // namespace ortolan
