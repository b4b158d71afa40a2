#include "engine/simulation/beta_record.h"

#include <algorithm>
#include <cmath>

namespace ortolan {

namespace {

// The least denominator of the mode, so that alpha + beta <= 2 gives a
// finite (if meaningless) value.
constexpr float kLeastModeDenominator = 0.0001f;

}  // namespace

BetaMoments betaMoments(const BetaRecord& r) {
    const float width = r.U - r.L;
    const float sum = r.alpha + r.beta;
    return {
        r.L + width * r.alpha / sum,
        width * std::sqrt(r.alpha * r.beta / (sum * sum * (sum + 1.0f))),
        r.L + width * (r.alpha - 1.0f) / std::max(sum - 2.0f, kLeastModeDenominator),
    };
}

}  // namespace ortolan
