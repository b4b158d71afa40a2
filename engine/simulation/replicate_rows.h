#pragma once

#include <cstdint>
#include <string>

#include "engine/core/byte_sink.h"
#include "engine/simulation/replicate.h"
#include "engine/simulation/simulation_control.h"

namespace ortolan {

// The replicates table (--replicates=FILE.csv): one row for each replicate
// and estimator of every simulate task, in deck order and replicate order,
// for distribution studies in R or Python. Rows are streamed as the
// replicates are combined, so memory does not grow with their number. The
// columns (REPLICATE_COLUMNS):
//
//   task        the task's place among the deck's task cards, from 1 (the
//               task's entry in the results document's "tasks")
//   replicate   1..NREP
//   estimator   the code of the estimator run ("null", "mtb-", ...); empty
//               when none ran (Appropriate choosing M(tbh))
//   model       the model tallied, "M(o)" .. "M(tbh)"; empty when none
//   n_hat, se, lower, upper, covered
//               the estimate, its standard error and the interval the
//               tallies used (the estimator's bounds with "profile", else
//               the log-normal interval), whether it held N; empty when the
//               replicate gave no estimate (its failure counts in the tables)
//   p_closure, p_test1 .. p_test7
//               with Appropriate, the probabilities of the closure test and
//               of the seven model-selection tests, as tallied (a test that
//               did not run keeps the previous replicate's value, as in the
//               test sizes); empty for one estimator
//
// A number is the shortest decimal that reads back as the same 32-bit real
// (as in the results document); not a number is NaN, infinities Inf and
// -Inf; covered is TRUE or FALSE.
inline constexpr std::string_view REPLICATE_COLUMNS =
    "task,replicate,estimator,model,n_hat,se,lower,upper,covered,"
    "p_closure,p_test1,p_test2,p_test3,p_test4,p_test5,p_test6,p_test7";

class ReplicateRows {
public:
    // Writes the header row.
    explicit ReplicateRows(ByteSink& sink);
    ~ReplicateRows();
    ReplicateRows(const ReplicateRows&) = delete;
    ReplicateRows& operator=(const ReplicateRows&) = delete;

    // The row of replicate `replicate` of the task at place `task`, from its
    // outcome after resolveCarried and the record that tallyReplicate made.
    void row(int32_t task, int64_t replicate, const SimulationStructure& sc, const ReplicateOutcome& outcome,
             const ReplicateRecord& record);
    // Hands what is buffered to the sink.
    void flush();

private:
    ByteSink& sink_;
    std::string buffer_;
};

}  // namespace ortolan
