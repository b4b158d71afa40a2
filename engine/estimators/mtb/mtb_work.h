#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/numerics/matrix20.h"

namespace ortolan {

// Room in the M(tb) work area: 20 occasions (21 for BM), 20 x 20 matrices,
// and 500 trial values of the search for N.
inline constexpr int32_t MTB_MAX_PARAMETERS = 20;
inline constexpr int32_t MTB_MAX_STEPS = 500;
// Matrix inversions the fits of the upper profile-bound search may make
// (see UMLE).
inline constexpr int64_t MTB_UPPER_SEARCH_INVERSION_BUDGET = 200000;

// Powers and logarithms of the model, each kept with the argument it was
// formed from (MODEL and XLOG): a routine that needs one at the same argument,
// bit for bit, takes the kept value, which is the value it would form. The
// search refits at neighbouring N from the parameters of the last fit, and
// each iteration of a fit needs c(j) = p(j)^(1/theta) and ln p(j) twice, so
// most of them are formed once instead of two or three times.
struct MtbPowers {
    double theta = 0.0;                         // theta of every p^(1/theta) kept
    Array1<bool, MTB_MAX_PARAMETERS> hasPower;  // power(j) holds powerBase(j)^(1/theta)
    Array1<double, MTB_MAX_PARAMETERS> powerBase, power;
    Array1<bool, MTB_MAX_PARAMETERS> hasLogP;  // logP(j), log1mP(j): ln p, ln(1 - p) of p = logPBase(j)
    Array1<double, MTB_MAX_PARAMETERS> logPBase, logP, log1mP;
    Array1<bool, MTB_MAX_PARAMETERS> hasLogC;  // logC(j), log1mC(j): ln c, ln(1 - c) of c = logCBase(j)
    Array1<double, MTB_MAX_PARAMETERS> logCBase, logC, log1mC;
};

// The M(tb) work area: the data, the parameters of the conditional fit at
// the population size XN, the matrices of the last iteration and the full
// log-likelihood values of the search. One instance is a local object of
// each MTB call; every routine of the estimator works on it. Reals are
// 64-bit except FXLLW.
//
// Parameter order: PAR(1..IT) = p(1..t), the first-capture probabilities;
// PAR(IT+1) = THETA, the power of the recapture model c = p^(1/THETA); the
// full information adds N as parameter IT+2 (and the report stores N in
// PAR(IT+2)).
struct MtbWork {
    int32_t IT = 0;                             // t, the number of occasions
    Array1<double, MTB_MAX_PARAMETERS> SU;      // u(i), first captures
    Array1<double, MTB_MAX_PARAMETERS> SM;      // m(i), recaptures
    Array1<double, MTB_MAX_PARAMETERS + 1> BM;  // M(i), marked before occasion i
    double XN = 0.0;                            // N of the current fit
    int32_t NPAR = 0;                           // t + 1
    Array1<double, MTB_MAX_PARAMETERS> PAR;
    Array1<double, MTB_MAX_PARAMETERS> C;       // c(i), recapture probabilities, c(1) = 0
    double XLL = 0.0;                           // conditional log-likelihood at PAR
    bool MLOK = false;                          // the last conditional fit converged
    bool MLFST = false;                         // first fit of a search: it reports
    Matrix20 INFMAT;                            // information matrix, uninverted
    Matrix20 COVMAT;                            // its working copy, inverted in place
    Array1<double, MTB_MAX_PARAMETERS> SCORE;   // dXLL/dPAR
    Array1<double, MTB_MAX_PARAMETERS> DCDP;    // dc(j)/dp(j), element 1 is 0
    Array1<double, MTB_MAX_PARAMETERS> DCDT;    // dc(j)/dTHETA, element 1 is 0
    Array1<double, MTB_MAX_PARAMETERS> OLDPAR;  // PAR at the start of the iteration
    Array1<double, MTB_MAX_PARAMETERS> OLDSCR;  // SCORE at the start of the iteration
    double OLDXLL = 0.0;                        // XLL at the start of the iteration
    MtbPowers POWERS;                           // powers and logarithms formed so far
    Array1<float, MTB_MAX_STEPS> FXLLW;         // full log-likelihood at Mt + K, K = 1..
    // Standard error of N-hat, sqrt|COVMAT(t+2, t+2)|, taken right after the
    // full information step (the report then rewrites COVMAT in place).
    double SENHAT = 0.0;
    // Matrix inversions made by the conditional fits (CMLE and MARQUA), the
    // measure of work by which the upper-bound search is limited.
    int64_t INVERSIONS = 0;
    int64_t UPPER_SEARCH_BUDGET = MTB_UPPER_SEARCH_INVERSION_BUDGET;

    double& THETA() { return PAR(IT + 1); }
    double THETA() const { return PAR(IT + 1); }
};

}  // namespace ortolan
