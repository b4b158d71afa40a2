#include "engine/estimators/mtb/mtb.h"

#include <cmath>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/likelihood/lognormal_interval.h"
#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/mtb_work.h"
#include "engine/estimators/mtb/umle.h"

namespace ortolan {

namespace {

constexpr float M1_TOLERANCE = 1.0e-06f;
constexpr float EMPTY_TOLERANCE = 1.0e-05f;

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

void writeStartingValues(const MtbWork& w, ResultWriter& out) {
    const int32_t t = w.IT;
    out.line("  Maximum likelihood estimation for capture-recapture model M(tb).");
    out.line("");
    out.line(" Number of capture occasions = " + fmtI(t, 2));
    out.line("");
    out.line("   i    u(i)     m(i)   M(i)    PAR(i)");
    out.line(" " + dashes(37));
    for (int32_t i = 1; i <= t; ++i) {
        out.line(" " + fmtI(i, 3) + fmtI(truncateToInt(w.SU(i)), 8) + fmtI(truncateToInt(w.SM(i)), 8) +
                 fmtI(truncateToInt(w.BM(i)), 8) + fmtF(w.PAR(i), 10, 4));
    }
    out.line(" " + fmtI(t + 1, 3) + std::string(16, ' ') + fmtI(truncateToInt(w.BM(t + 1)), 8) +
             fmtF(w.PAR(t + 1), 10, 4));
    out.line(" " + dashes(37));
    out.line("");
    out.line(" In addition to the above, the starting value for N-hat is " + fmtF(w.XN, 5, 0));
    out.line("");
    out.line(" (These are the input data and the parameter starting values)");
    out.line("");
    out.line("  u(i)= number of animals caught for the first time on occasion i");
    out.line("  m(i)= number of recaptures on occasion i");
    out.line("  M(i)= number of marked animals in the population just before occasion i");
}

constexpr const char* NOT_ADMISSIBLE =
    "Above parameter starting values are not  admissable; processing this case terminated.";

// A bound of the search: found, or -1 when the search did not find it.
Bound searchBound(int32_t bound) { return bound == BOUND_NOT_FOUND ? Bound::missing() : Bound::at(bound); }

void writeNotAdmissible(const Control& io, ResultWriter& out) {
    if (!io.PRINT) return;
    out.line("");
    out.line(std::string(" ") + NOT_ADMISSIBLE);
}

}  // namespace

Estimate MTB(EstimatorContext& ctx, const Title& title) {
    Estimate e(CODE_MTB);
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;

    if (io.PRINT) {
        out.page();
        out.line(" Population estimation for capture-recapture model M(tb)");
        out.line(" See model M(tb) of Burnham (In Prep.)");
        out.line(" " + std::string(title.begin(), title.end()));
    }

    MtbWork w;
    const int32_t t = s.ITT;
    // The statistics record holds at most MAX_OCCASIONS occasions; a count
    // outside it has no data to fit.
    if (t < 0 || t > MAX_OCCASIONS) {
        e.notes.push_back(NOT_ADMISSIBLE);
        writeNotAdmissible(io, out);
        return e;
    }
    w.IT = t;
    w.NPAR = t + 1;
    // u(i) = M(i+1) - M(i) and m(i) = n(i) - u(i) are whole numbers; they are
    // formed in 64 bits so that no record read from cards can overflow them.
    for (int32_t i = 1; i <= t; ++i) {
        const int64_t u = static_cast<int64_t>(s.BIGM(i + 1)) - s.BIGM(i);
        const int64_t m = static_cast<int64_t>(s.NJ(i)) - u;
        w.SU(i) = static_cast<double>(u);
        w.SM(i) = static_cast<double>(m);
    }

    if (t >= 1 && w.SM(1) >= M1_TOLERANCE) {
        w.SM(1) = 0.0;
        e.notes.push_back("The input value of m(1) was not zero; it has been put to 0.");
        if (io.PRINT) {
            out.line("");
            out.line(" The input value of m(1) was not zero; it has been put to 0.");
            out.line(" Your input data may be fouled up, you should check it out.");
        }
    }
    for (int32_t i = 1; i <= t; ++i) {
        if (std::fabs(w.SM(i)) + std::fabs(w.SU(i)) < EMPTY_TOLERANCE) {
            e.notes.push_back("On at least one day, there were NO captures.");
            if (io.PRINT) {
                out.line("");
                out.line(" On at least one day, there were NO captures.  This causes non-estimability and singularities.");
                out.line(" One solution is to drop all such days.  However, the Program will attempt");
                out.line(" an ad-hoc solution process.");
            }
            break;
        }
    }
    for (int32_t i = 1; i <= t; ++i) {
        if (w.SU(i) < 0.0 || w.SM(i) < 0.0) {
            e.notes.push_back("Negative data were input - Shame!  Will take absolute values and try to process.");
            if (io.PRINT) out.line(" Negative data were input - Shame!  Will take absolute values and try to process.");
            for (int32_t k = 1; k <= t; ++k) {
                w.SU(k) = std::fabs(w.SU(k));
                w.SM(k) = std::fabs(w.SM(k));
            }
            break;
        }
    }

    w.BM(1) = 0.0;
    for (int32_t i = 1; i <= t; ++i) w.BM(i + 1) = w.BM(i) + w.SU(i);
    const double mt = w.BM(t + 1);
    w.XN = mt;

    for (int32_t i = 2; i <= t; ++i) {
        if (w.SM(i) > w.BM(i)) {
            e.notes.push_back("Your data are SCREWY - at least one SM(I) exceeds the corresponding BM(I).");
            if (io.PRINT) {
                out.line(" Your data are SCREWY - at least one SM(I) exceeds the corresponding BM(I).");
                out.line(" Flushing this case - may the fleas of 1000 camels nest in your arm pits.");
            }
            return e;
        }
    }

    // Starting values: theta from equating the recaptures to their
    // approximate expectations, then p(i) from u(i) and m(i) / theta.
    double s1 = 0.0;
    double s2 = 0.0;
    for (int32_t i = 2; i <= t; ++i) {
        s1 += w.SM(i) / (1.0 + w.SU(i)) * (mt - w.BM(i)) * (mt - w.BM(i) + 1.0);
        s2 += w.BM(i) * (mt - w.BM(i));
    }
    const double theta0 = s1 / s2;
    w.PAR(t + 1) = theta0;
    for (int32_t i = 1; i <= t; ++i) w.PAR(i) = (w.SM(i) / theta0 + w.SU(i)) / mt;

    if (io.PRINT && io.DEBUG) writeStartingValues(w, out);

    bool ok = false;
    DOMAIN(w.PAR, w.NPAR, ok);
    if (!ok) {
        e.notes.push_back(NOT_ADMISSIBLE);
        writeNotAdmissible(io, out);
        return e;
    }

    int32_t LOWER = 0, UPPER = 0;
    UMLE(w, io, out, title, LOWER, UPPER);

    const auto NHAT = static_cast<float>(truncateToInt(w.XN + 0.5));
    const auto SE = static_cast<float>(w.SENHAT);
    const IntervalBounds lognormal = lognormalInterval(NHAT, static_cast<float>(mt), SE * SE, io.TOL1);
    e.nhat = estimateOf(NHAT);
    e.se = SE;
    e.lognormal = foundInterval(lognormal);
    e.profile = {searchBound(LOWER), searchBound(UPPER)};

    if (io.PRINT) writeEstimateLines(out, NHAT, SE, lognormal, IntervalBounds{LOWER, UPPER});
    return e;
}

}  // namespace ortolan
