/*
 * Draws beta variates from the generator and tells, where it can, how many uniforms a draw takes.
 * RBETA splits each shape into an integer part, handled by erlang, and a fraction, handled by
 * johnk, then turns the resulting gamma variates into a ratio stretched over [L, U]. fixedDraws
 * repeats the same split and threshold without drawing, so the two must change together or its
 * count no longer matches the generator's movement.
 */
#include "engine/simulation/rbeta.h"

#include <cmath>
#include <limits>

#include "engine/core/conversions.h"

namespace ortolan {

namespace {

constexpr float kLeastFraction = 1.0e-7f;

// -ln of the product of `count` uniforms (count >= 1), the product rounded
// to 32 bits after every factor.
float erlang(int32_t count, RANDOM& random) {
    float P = 1.0f;
    for (int32_t k = 1; k <= count; ++k) {
        P = static_cast<float>(static_cast<double>(P) * random());
        if (P == 0.0f) {
            // With count = 5 and P reaching 0 at k = 3, three uniforms have been drawn and the
            // remaining two are skipped.
            random.skip(static_cast<uint64_t>(count - k));
            break;
        }
    }
    return static_cast<float>(-std::log(static_cast<double>(P)));
}

// Johnk's gamma variate of shape f in (0, 1); not a number (and `found`
// false) when no trial succeeds within the bound.
float johnk(float f, RANDOM& random, bool& found) {
    const float R1 = 1.0f / f;
    const float R2 = 1.0f / (1.0f - f);
    for (int32_t trial = 1; trial <= JOHNK_TRIALS; ++trial) {
        const float Y1 = static_cast<float>(std::pow(random(), static_cast<double>(R1)));
        const float Y2 = static_cast<float>(std::pow(random(), static_cast<double>(R2)));
        if (static_cast<double>(Y1) + static_cast<double>(Y2) <= 1.0) {
            const float S = Y1 + Y2;
            return static_cast<float>(-std::log(random()) * static_cast<double>(Y1) / static_cast<double>(S));
        }
    }
    // Cleared here but never set to true, so a success for beta cannot hide a failure for alpha.
    found = false;
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

std::optional<uint64_t> fixedDraws(const BetaRecord& r) {
    if (r.L == r.U) return 0;
    const int32_t NA = truncateToInt(r.alpha);
    const int32_t NB = truncateToInt(r.beta);
    const float FA = r.alpha - static_cast<float>(NA);
    const float FB = r.beta - static_cast<float>(NB);
    if (FA >= kLeastFraction || FB >= kLeastFraction) return std::nullopt;
    // Shapes 2 and 3 give 5. Each part is widened before the addition, since the sum of two large
    // int32_t parts could overflow.
    return static_cast<uint64_t>(NA >= 1 ? NA : 0) + static_cast<uint64_t>(NB >= 1 ? NB : 0);
}

BetaVariate RBETA(const BetaRecord& r, RANDOM& random) {
    if (r.L == r.U) return {r.L, true};
    const int32_t NA = truncateToInt(r.alpha);
    const int32_t NB = truncateToInt(r.beta);
    const float FA = r.alpha - static_cast<float>(NA);
    const float FB = r.beta - static_cast<float>(NB);
    float EA = 0.0f, EB = 0.0f, GA = 0.0f, GB = 0.0f;
    bool found = true;
    if (NA >= 1) EA = erlang(NA, random);
    if (NB >= 1) EB = erlang(NB, random);
    if (FA >= kLeastFraction) GA = johnk(FA, random, found);
    if (FB >= kLeastFraction) GB = johnk(FB, random, found);
    const float X = (EA + GA) / (EA + EB + GA + GB);
    return {r.L + (r.U - r.L) * X, found};
}

}  // namespace ortolan
