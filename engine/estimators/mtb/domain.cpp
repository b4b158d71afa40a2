/*
 * Judges a parameter vector and may edit it in place, so a caller has to carry on with the PAR it
 * gets back.
 */
#include "engine/estimators/mtb/domain.h"

namespace ortolan {

void DOMAIN(Array1<double, MTB_MAX_PARAMETERS>& PAR, int32_t NPAR, bool& OK) {
    constexpr float ZERO_REPLACEMENT = 0.001f;
    if (NPAR < 1 || NPAR > MTB_MAX_PARAMETERS) {
        OK = false;
        return;
    }
    OK = true;
    for (int32_t i = 1; i <= NPAR - 1; ++i) {
        if (PAR(i) == 0.0) PAR(i) = ZERO_REPLACEMENT;
        if (!(PAR(i) > 0.0 && PAR(i) < 1.0)) OK = false;
    }
    if (!(PAR(NPAR) > 0.0)) OK = false;
}

}  // namespace ortolan
