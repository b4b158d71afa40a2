#pragma once

#include <cstdint>

#include "engine/core/control.h"
#include "engine/core/result_writer.h"
#include "engine/estimators/mtb/mtb_work.h"

namespace ortolan {

// The lines the M(tb) search writes as it goes, in the order it meets them:
// the first fit's iteration report and the search's tables (while PRINT and
// DEBUG), its warnings and failure messages (while PRINT), and the records of
// the matrix inversions (always). The fit calls one method for each event;
// which events are printed is decided here, not in the arithmetic. The
// search's results are not written here: they are values (MtbSearch,
// MtbDetails) that the report writes afterwards.
class MtbTrace {
public:
    MtbTrace(const Control& io, ResultWriter& out) : io_(io), out_(out) {}

    const Control& io() const { return io_; }
    ResultWriter& out() { return out_; }

    // CMLE, in the first fit of a search (w.MLFST).
    void fitHeading(const MtbWork& w);
    void iterationRows(const MtbWork& w, int32_t iter);  // the values at the start of iteration `iter`
    void inaccurateInversion(const MtbWork& w, int32_t iter);
    void marquardtFailed(const MtbWork& w);
    void inaccurateAfterMarquardt(const MtbWork& w, int32_t iter);
    void converged(const MtbWork& w, int32_t iter);
    void noConvergence(const MtbWork& w);

    // MARQUA: entered (while PRINT); an inaccurate inversion (in the first
    // fit of a search, whatever PRINT says).
    void marquardtEntered();
    void marquardtInaccurate(const MtbWork& w);

    // UMLE.
    void searchHeading(const MtbWork& w, double fxll);
    void searchRow(const MtbWork& w, double fxll);
    void fitFailure(const MtbWork& w);
    void limitReached(int32_t K);
    void lowerBoundRow(int32_t k, double mt, float fxll, float difference, double FK);
    void upperBoundRow(const MtbWork& w, double sum, double difference);
    void upperSearchStopped(int64_t N, int64_t budget);
    void mleFound(const MtbWork& w);

private:
    bool debug() const { return io_.PRINT && io_.DEBUG; }

    const Control& io_;
    ResultWriter& out_;
};

}  // namespace ortolan
