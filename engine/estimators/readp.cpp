/*
 * Picks one reader by estimator code and hands it the engine; the lowest selected code decides.
 */
#include "engine/estimators/readp.h"

#include <array>

#include "engine/core/findet.h"
#include "engine/data/engine.h"
#include "engine/estimators/mss_readers.h"

namespace ortolan {

std::optional<Estimate> READP(Engine& e) {
    std::array<bool, ESTIMATOR_COUNT> selected{};
    bool any = false;
    FINDET(e, e.MODSEL, selected, any);
    if (!any) return std::nullopt;

    // The reader of each code; M(th) has none.
    using Reader = std::optional<Estimate> (*)(Engine&);
    // Indexed by code - 1, so the order must follow the codes. The null entry belongs to code 6,
    // which the loop catches before any call.
    constexpr std::array<Reader, ESTIMATOR_COUNT> READERS = {
        READNL, READJ, READZP, READRM, READDR, nullptr, READTB, READCT, READCH, READPO,
    };
    constexpr int CHAO_TH = 6;
    // Codes 2 and 6 together run READJ without a message; 6 alone, or with higher codes, writes
    // the message.
    for (int code = 1; code <= ESTIMATOR_COUNT; ++code) {
        if (!selected[code - 1]) continue;
        if (code == CHAO_TH) {
            e.listing.write(" Cannot specify MSS for Model M(th).");
            return std::nullopt;
        }
        return READERS[code - 1](e);
    }
    return std::nullopt;
}

}  // namespace ortolan
