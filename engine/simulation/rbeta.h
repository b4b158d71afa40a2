#pragma once

#include <cstdint>
#include <optional>

#include "engine/simulation/beta_record.h"
#include "engine/simulation/random.h"

namespace ortolan {

// Trials of Johnk's method before RBETA gives up on a fractional shape. For
// a fractional part in (0, 1) a trial succeeds with probability at least
// pi / 4, so the bound is only met for shapes no 32-bit integer part holds
// (2^31 and above), where the method can never succeed.
inline constexpr int32_t JOHNK_TRIALS = 10000;

struct BetaVariate {
    float value;
    bool found;  // false: Johnk's method met its bound; value is not a number
};

// RBETA: a variate of the beta distribution (alpha, beta) stretched over
// [L, U], from uniforms of `random`, in 32-bit working values.
//
// X = Ga / (Ga + Gb) with Ga, Gb gamma variates of shapes alpha and beta.
// Each gamma variate is the sum of an Erlang variate for the integer part
// (minus the log of a product of uniforms, the product rounded to 32 bits
// after every factor) and, for a fractional part f >= 1.0E-07, Johnk's (1964)
// variate: Y1 = u^(1/f), Y2 = u^(1/(1-f)) until Y1 + Y2 <= 1 (the sum
// compared before it is rounded), then -ln(u) Y1 / S with S the 32-bit sum.
// Uniforms are drawn in exactly that order: integer part of alpha, of beta,
// fraction of alpha, of beta. A record with L = U returns L and draws none.
//
// Once the product of an integer part has underflowed to 0 it stays 0, so
// the rest of its uniforms are skipped over at once (RANDOM::skip): the
// state and the value are those of drawing them one by one, without a loop
// of 2^31 steps for an enormous shape.
BetaVariate RBETA(const BetaRecord& record, RANDOM& random);

// The number of uniforms RBETA draws for `record`, when that number does not
// depend on the uniforms: none for L = U, else one per unit of the integer
// parts of alpha and beta (those of at least 1), when neither shape has a
// fractional part for Johnk's method, whose trials are repeated until one
// succeeds. Otherwise none (std::nullopt).
std::optional<uint64_t> fixedDraws(const BetaRecord& record);

}  // namespace ortolan
