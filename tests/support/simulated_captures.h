#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/models/model_data.h"

namespace ortolan::testing {

// Capture data simulated for the comparisons with other programs, from a
// fixed seed: N animals, each with a sex (0 or 1) and a weight (normal,
// mean 25, SD 4), caught on occasion j with
//   logit p = a + tau(j) + beta [caught before] + s sex + w (weight - 25)
// and, for a mixture, a + d instead of a for a proportion pi of them. Only
// the animals caught are kept.
struct SimulationDesign {
    std::string name;
    int32_t animals;
    int32_t occasions;
    double a;
    std::vector<double> tau;  // tau(1..t), empty for none
    double beta = 0.0;
    double sex = 0.0;
    double weight = 0.0;
    double pi = 0.0;  // the mixture's proportion, 0 for none
    double d = 0.0;
    uint64_t seed = 1;
};

// splitmix64 (Steele, Lea and Flood 2014), as a value.
struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform() { return (static_cast<double>(next() >> 11) + 0.5) / 9007199254740992.0; }
    double normal() {
        const double u = uniform(), v = uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
};

inline ModelData simulateCaptures(const SimulationDesign& d) {
    SplitMix rng{d.seed};
    ModelData data;
    data.occasions = d.occasions;
    IndividualCovariate sex{"sex", {}}, weight{"weight", {}};
    for (int32_t i = 0; i < d.animals; ++i) {
        const double s = rng.uniform() < 0.5 ? 1.0 : 0.0;
        const double w = 25.0 + 4.0 * rng.normal();
        const double a = d.pi > 0.0 && rng.uniform() < d.pi ? d.a + d.d : d.a;
        std::vector<uint8_t> h;
        bool before = false;
        for (int32_t j = 0; j < d.occasions; ++j) {
            double eta = a + d.sex * s + d.weight * (w - 25.0) + (before ? d.beta : 0.0);
            if (!d.tau.empty()) eta += d.tau[j];
            const bool caught = rng.uniform() < 1.0 / (1.0 + std::exp(-eta));
            h.push_back(caught ? 1 : 0);
            before = before || caught;
        }
        if (!before) continue;
        data.histories.push_back(h);
        sex.values.push_back(s);
        weight.values.push_back(w);
    }
    data.covariates = {sex, weight};
    return data;
}

}  // namespace ortolan::testing
