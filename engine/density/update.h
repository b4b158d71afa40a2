#pragma once

#include "engine/density/denwrk.h"

namespace ortolan {

// UPDATE: rebuilds the covariance matrix COV of the naive densities for the
// strip width |W0|: the variances SEY(i)^2 on the diagonal and, off it,
// SEY(i) SEY(j) CORR(i, j), the correlation of two grids being their share
// of common effective area (CORR). Does nothing when the covariances were
// read directly (DIRECT). Only the leading NGRID x NGRID block is written.
void UPDATE(DenWork& w);

}  // namespace ortolan
