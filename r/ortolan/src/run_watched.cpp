#include "run_watched.h"

#include <Rcpp.h>

namespace ortolan::r {

namespace {

// R_CheckUserInterrupt leaves the function by a jump when the user has
// interrupted; under R_ToplevelExec it only says whether that happened.
void checkInterrupt(void*) { R_CheckUserInterrupt(); }

}  // namespace

bool interrupted() { return R_ToplevelExec(checkInterrupt, nullptr) == FALSE; }

}  // namespace ortolan::r
