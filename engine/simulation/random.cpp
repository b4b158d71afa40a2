#include "engine/simulation/random.h"

namespace ortolan {

namespace {

// a^n mod m by repeated squaring; every product stays below 2^62.
int64_t powerMod(int64_t a, uint64_t n, int64_t m) {
    int64_t result = 1;
    int64_t base = a % m;
    while (n > 0) {
        if ((n & 1u) != 0) result = result * base % m;
        base = base * base % m;
        n >>= 1;
    }
    return result;
}

}  // namespace

void RANDOM::skip(uint64_t count) {
    if (count == 0) return;
    // Each step keeps the sign of the state (or reaches 0 for good), so the
    // magnitude follows the positive recurrence.
    const bool negative = SEED_ < 0;
    const int64_t magnitude = negative ? -static_cast<int64_t>(SEED_) : static_cast<int64_t>(SEED_);
    const int64_t r = (magnitude % MODULUS) * powerMod(MULTIPLIER, count, MODULUS) % MODULUS;
    SEED_ = static_cast<int32_t>(negative ? -r : r);
}

void RANDOM::skip(uint64_t count, uint64_t times) {
    if (count == 0 || times == 0) return;
    // Both factors below 2^31 once reduced, so their product fits in 64 bits.
    uint64_t steps = (count % PERIOD) * (times % PERIOD) % PERIOD;
    if (steps == 0) steps = PERIOD;
    skip(steps);
}

}  // namespace ortolan
