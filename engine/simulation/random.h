#pragma once

#include <cstdint>

namespace ortolan {

// RANDOM: the uniform generator of the simulation, the multiplicative
// congruential generator x' = 16807 x mod (2^31 - 1) of Lewis, Goodman and
// Miller (1969), Park and Miller's (1988) "minimal standard". Its whole
// state is the integer SEED, so a run started from the same seed repeats
// exactly. The generator is a value: copying it branches the stream, and
// nothing but its own member functions touches the state.
//
// Seeds 1..2^31 - 2 give uniforms in (0, 1) and a period of 2^31 - 2. A seed
// of 0 stays 0 (every uniform 0); a negative seed gives values in (-1, 0].
class RANDOM {
public:
    static constexpr int64_t MULTIPLIER = 16807;
    static constexpr int64_t MODULUS = 2147483647;  // 2^31 - 1
    static constexpr uint64_t PERIOD = 2147483646;  // 2^31 - 2, the order of 16807 modulo 2^31 - 1
    // The 64-bit real nearest to this decimal, a little above 1 / (2^31 - 1),
    // so that the largest state still gives a value below 1.
    static constexpr double SCALE = 4.6566128752458E-10;

    explicit RANDOM(int32_t seed) : SEED_(seed) {}

    // Advances the state by one step and returns the new state scaled into
    // (0, 1), in 64-bit reals. The product SEED * 16807 stays below 2^46 and
    // is formed exactly; the remainder takes the sign of the product.
    double operator()() {
        const int64_t x = static_cast<int64_t>(SEED_) * MULTIPLIER;
        SEED_ = static_cast<int32_t>(x % MODULUS);
        return static_cast<double>(SEED_) * SCALE;
    }

    // Leaves the state where `count` further calls of operator() would leave
    // it, in O(log count) steps: SEED * 16807^count mod (2^31 - 1), with the
    // sign the step-by-step remainders would have.
    void skip(uint64_t count);

    // skip(count * times), for products beyond 64 bits as well: the state
    // runs through a cycle of 2^31 - 2 steps, so the product is reduced
    // modulo that period first (a non-zero product to a whole period, so
    // that a seed of 2^31 - 1, which becomes 0 on its first step, does).
    void skip(uint64_t count, uint64_t times);

    int32_t SEED() const { return SEED_; }

private:
    int32_t SEED_;
};

}  // namespace ortolan
