#pragma once

#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// The M(tb) model at fixed N (Burnham's model of time variation with a
// behavioural response): first-capture probabilities p(j), and recapture
// probabilities linked to them by the power law c(j) = p(j)^(1/theta). All in
// 64-bit reals.

// MODEL(LC, LD): with LC, C from PAR (c(1) = 0); with LD, the derivatives
// DCDP(j) = p^(1/theta - 1) / theta and DCDT(j) = -p^(1/theta) ln p / theta^2
// (element 1 is 0).
void MODEL(MtbWork& w, bool LC, bool LD);

// XLOG: XLL, the log-likelihood of the first captures u(j) (binomial on the
// N - M(j) animals not yet caught) and the recaptures m(j) (binomial on the
// M(j) marked), without the factor N!/(N - M(t+1))! that depends on N alone.
void XLOG(MtbWork& w);

// CLIKEQ: SCORE, the first derivatives of XLL with respect to p(1..t) and
// theta (the chain rule through c(j)).
void CLIKEQ(MtbWork& w);

}  // namespace ortolan
