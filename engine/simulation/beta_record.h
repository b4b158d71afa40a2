#pragma once

namespace ortolan {

// A capture probability of the simulation: a beta distribution with shape
// parameters alpha and beta stretched over [L, U]. A fixed probability p is
// the record (1, 1, p, p): a record with L = U always yields L.
struct BetaRecord {
    float alpha = 1.0f;
    float beta = 1.0f;
    float L = 1.0f;
    float U = 1.0f;
};

// The mean, standard deviation and mode of a record's distribution, as the
// structure tables print them (32-bit reals):
//   mean = L + (U - L) alpha / (alpha + beta),
//   sd   = (U - L) sqrt(alpha beta / ((alpha + beta)^2 (alpha + beta + 1))),
//   mode = L + (U - L) (alpha - 1) / max(alpha + beta - 2, 0.0001).
// A fixed probability p has mean p, standard deviation 0 and mode p.
struct BetaMoments {
    float mean;
    float sd;
    float mode;
};

BetaMoments betaMoments(const BetaRecord& record);

}  // namespace ortolan
