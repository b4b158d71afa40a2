#pragma once

#include "engine/core/result_writer.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// Expected (Fisher) information of the M(tb) model, from the expected
// numbers of unmarked animals N Q(j) and marked animals N (1 - Q(j)) before
// occasion j, Q(j) = (1 - p(1)) ... (1 - p(j-1)). The p(j) are uncorrelated
// with each other; each is correlated with theta through c(j). For N the
// large-sample term (1 - P0) / (N P0), P0 the probability of never being
// caught. 64-bit reals.

// CINFO: INFMAT = the (t+1) x (t+1) information matrix of p(1..t) and theta
// conditional on N, at PAR, C, DCDP and DCDT; COVMAT = a copy of it.
void CINFO(MtbWork& w);

// FINFO: INFMAT = the (t+2) x (t+2) information matrix of p(1..t), theta and
// N, COVMAT = its inverse by INVERT. Writes INVERT's records and, when the
// inversion was not accurate, a warning (whatever PRINT says).
void FINFO(MtbWork& w, ResultWriter& out);

}  // namespace ortolan
