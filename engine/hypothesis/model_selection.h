#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hypothesis/capture_counts.h"
#include "engine/hypothesis/cspool.h"
#include "engine/hypothesis/model_choice.h"

namespace ortolan {

// The cells of a pooled chi-square table as the debug tables show them:
// before and after pooling (CSPOOL), under the heading "<a><middle><b>".
struct PoolingTables {
    int32_t a = 0;
    std::string_view middle;
    int32_t b = 0;
    PoolCells E, O;  // before pooling, NC cells
    int32_t NC = 0;
    PoolCells pooledE, pooledO;  // after pooling, pooledNC cells
    int32_t pooledNC = 0;
};

// The result of one chi-square test of the model-selection procedure (or
// of one of the two parts of test 5). `probability` is the value that
// enters the criteria: the probability of a larger value, or 0.5 when the
// test was not performed; `chisq` and `ndf` are those printed (after
// pooling), and the failure criterion is set for test 2 (and part 5a),
// whose M(b) estimate exists only when it is positive.
struct SelectionTest {
    std::string_view name;         // "1" .. "7", "5a", "5b"
    int32_t nullModel = 0;         // the model of the null hypothesis, 1..8
    int32_t alternative = 0;       // the model of the alternative, 1..8
    bool againstNotModel = false;  // a goodness-of-fit test: the alternative is "not" the null model
    bool performed = false;
    float chisq = 0.0f;
    int32_t ndf = 0;
    float probability = 0.5f;
    std::optional<int32_t> failureCriterion;
    // The warning of the search for N under the test's model (tests 2, 3),
    // when it ended without a clear minimum.
    std::optional<std::string> searchWarning;
    std::vector<PoolingTables> pooling;  // debug only: each pooled table of the test
};

// A row of test 4's table by frequency of capture: the animals caught r
// times, spread over the occasions.
struct FrequencyTestRow {
    int32_t captures = 0;
    float chisq = 0.0f;
    int32_t ndf = 0;
    float probability = 0.0f;
};

// What model selection found: the statistics of the selected occasions, the
// seven tests (and test 5's two parts), the criteria of the eight models
// and the choice. With no recaptures (or an empty occasion list) the
// procedure stops with M(tbh): `stopped` is set and no test was run.
struct ModelSelection {
    std::vector<int32_t> occasions;   // the occasion numbers of positions j = 1..t
    std::vector<int32_t> n, M, u, f;  // n(j), M(j) (j = 1..t+1), u(j), f(j)
    bool stopped = false;
    std::optional<std::string> searchWarning;  // of the search for N under M(o)
    std::vector<SelectionTest> tests;          // 1, 2, 3, 4, 5, 5a, 5b, 6, 7 in printed order
    bool frequencyTable = false;               // some f(j) is at least 2t: test 4's table is printed
    std::vector<FrequencyTestRow> frequencyRows;
    std::optional<ModelChoice> choice;  // absent when stopped
    int32_t MODSEL = 0;                 // the model left for "appr", 1..8

    bool debug = false;    // the debug tables are part of the block
    CaptureCounts counts;  // debug only: the z, r and Q matrices
};

}  // namespace ortolan
