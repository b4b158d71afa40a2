#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/data/capture_store.h"

namespace ortolan {

// Room for capture frequencies f(k): one per occasion, and 31 for the
// jackknife's "a great many trapping occasions" read from cards.
inline constexpr int32_t MAX_FREQUENCIES = 31;

// The summary statistics that every test and estimator works from, for the
// selected occasions j = 1..t (positions in the occasion list). u(j) =
// M(j+1) - M(j) and m(j) = n(j) - u(j) are derived by their users.
struct Stats {
    int32_t ITT = 0;                                    // t, the number of selected occasions
    float RTT = 0.0f;                                   // t as a real
    Array1<int32_t, MAX_OCCASIONS> NJ;                  // n(j): animals caught on occasion j
    Array1<int32_t, MAX_OCCASIONS + 1> BIGM;            // M(j): distinct animals caught before occasion j
    float RMT1 = 0.0f;                                  // M(t+1), the distinct animals caught
    float NDOT = 0.0f;                                  // n., total captures
    float MDOT = 0.0f;                                  // m. = n. - M(t+1), recaptures
    float SUMM = 0.0f;                                  // M., the sum of M(j), j = 1..t
    Array1<int32_t, MAX_FREQUENCIES> FK;                // f(k): animals caught exactly k times
    Array1<int32_t, MAX_OCCASIONS> ZJ;                  // z(j): animals caught once, on occasion j
    Array1<int32_t, MAX_ANIMALS> NCAPK;                 // captures of each animal
    Array2<float, MAX_OCCASIONS, MAX_OCCASIONS> PAIRS;  // animals caught on both i and j
    Array2<float, MAX_OCCASIONS, MAX_OCCASIONS> FDAY;   // caught on i with k captures in all

    int32_t u(int j) const { return BIGM(j + 1) - BIGM(j); }
    int32_t m(int j) const { return NJ(j) - u(j); }
};

}  // namespace ortolan
