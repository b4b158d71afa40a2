#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/fortran_array.h"
#include "engine/simulation/beta_record.h"

namespace ortolan {

inline constexpr int32_t SIM_MAX_POPULATION = 500;
inline constexpr int32_t SIM_MAX_OCCASIONS = 31;
inline constexpr int32_t SIM_MAX_GROUPS = 10;
inline constexpr int32_t SIM_MODELS = 8;    // M(o), M(h), M(b), M(bh), M(t), M(th), M(tb), M(tbh)
inline constexpr int32_t SIM_TALLIES = 16;  // 1..8 point estimates, 9..16 interval lengths, by model
inline constexpr int32_t SIM_TESTS = 8;     // 1..7 the model-selection tests, 8 the closure test
inline constexpr int32_t IEST_APPROPRIATE = 12;

// Running sums of the tallied quantities (STATS, CALC).
struct Tallies {
    Array1<float, SIM_TALLIES> SUMS;
    Array1<float, SIM_TALLIES> SQRSUM;
    Array1<int32_t, SIM_TALLIES> COUNT;
};

// Rejections of one test at the levels 0.01, 0.05 and 0.10 (SIZE).
using RejectionCounts = std::array<int32_t, 3>;

// What the task card and the structure cards of a simulation set: read
// once, before the replications, and only read after that (the generators
// of the replications share it).
struct SimulationStructure {
    int32_t N = 400;                  // population
    int32_t t = 7;                    // occasions
    int32_t NREP = 50;                // replications
    int32_t IEST = IEST_APPROPRIATE;  // 1..10 estimator codes, 12 Appropriate
    int32_t SEED = 1234567;           // the starting state of RANDOM
    bool PRINT = false;               // "print": replications print their tests and estimates
    bool XMPRT = false;               // print every generated capture matrix
    bool TVARY = false;               // "time varying"
    bool AVARY = false;               // "animal varying"
    bool PROFIL = false;              // "profile": the estimators' own intervals

    int32_t NHG = 1;  // heterogeneity groups
    int32_t NBG = 1;  // behaviour groups
    Array1<int32_t, SIM_MAX_GROUPS> NH;
    Array1<int32_t, SIM_MAX_GROUPS> NB;
    Array1<BetaRecord, SIM_MAX_GROUPS> HPAR;
    Array1<BetaRecord, SIM_MAX_GROUPS> BPAR;
    Array1<BetaRecord, SIM_MAX_OCCASIONS> TPAR;
};

// What one replicate added to the tallies: the model it was tallied under
// (M(tbh), 8, is only counted: it has no estimator; 0 when the estimator did
// not run), its estimate (none: a failure), the interval used (the estimator's bounds with "profile", else
// the log-normal interval) and whether it held N.
struct ReplicateRecord {
    int32_t model = 0;
    bool estimated = false;
    float NHAT = 0.0f;
    float SE = 0.0f;
    float LOW = 0.0f;
    float UPP = 0.0f;
    bool covered = false;
};

// The replicates whose records the results keep: the first this many, so
// that a run of millions of replications holds no more than a document can
// show.
inline constexpr size_t SIM_REPLICATES_KEPT = 10000;

// The running tallies of the replications, taken in replicate order.
struct SimulationTallies {
    Tallies tallies;
    Array1<int32_t, SIM_MODELS> FAIL_;  // replications without an estimate (FAIL; the test framework defines FAIL)
    Array1<int32_t, SIM_MODELS> COVER;  // intervals that contained N
    Array1<RejectionCounts, SIM_TESTS> TSTCNT;
    std::vector<ReplicateRecord> replicates;  // the first SIM_REPLICATES_KEPT, in order
    int64_t replicatesRun = 0;
};

// The simulation control area of one run of the simulation task: the
// structure and the tallies side by side.
struct SimulationControl : SimulationStructure, SimulationTallies {};

}  // namespace ortolan
