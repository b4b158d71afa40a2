#include "engine/estimators/mtb/mtb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/intervals.h"
#include "engine/estimators/mtb/domain.h"
#include "engine/estimators/mtb/goodness_of_fit.h"
#include "engine/estimators/mtb/mtb_estimates.h"
#include "engine/estimators/mtb/mtb_lines.h"
#include "engine/estimators/mtb/mtb_trace.h"
#include "engine/estimators/mtb/mtb_work.h"
#include "engine/estimators/mtb/prnt.h"
#include "engine/estimators/mtb/test.h"
#include "engine/estimators/mtb/umle.h"
#include "engine/likelihood/lognormal_interval.h"

namespace ortolan {

using namespace mtb_lines;

namespace {

using Rejected = MtbDetails::Rejected;

constexpr float M1_TOLERANCE = 1.0e-06f;
constexpr float EMPTY_TOLERANCE = 1.0e-05f;

constexpr const char* M1_RESET = "The input value of m(1) was not zero; it has been put to 0.";
constexpr const char* NO_CAPTURES =
    "On at least one day, there were NO captures.  This causes non-estimability and singularities.";
constexpr const char* NEGATIVE = "Negative data were input - Shame!  Will take absolute values and try to process.";
constexpr const char* SCREWY = "Your data are SCREWY - at least one SM(I) exceeds the corresponding BM(I).";
constexpr const char* NOT_ADMISSIBLE =
    "Above parameter starting values are not  admissable; processing this case terminated.";

// The M(tb) data from the statistics record, checked and repaired as the
// details record: u(i) = M(i+1) - M(i) and m(i) = n(i) - u(i), a non-zero
// m(1) put to 0, negative counts taken as absolute values, the marked
// animals M(i) from the u(i); rejected when some m(i) > M(i).
void prepareData(const Stats& s, MtbWork& w, MtbDetails& d) {
    const int32_t t = w.IT;
    // The counts are whole numbers; they are formed in 64 bits so that no
    // record read from cards can overflow them.
    for (int32_t i = 1; i <= t; ++i) {
        // With M(2) = 5, M(3) = 8 and n(2) = 4, occasion 2 has u = 3 new animals and m = 1
        // recapture.
        const int64_t u = static_cast<int64_t>(s.BIGM(i + 1)) - s.BIGM(i);
        const int64_t m = static_cast<int64_t>(s.NJ(i)) - u;
        w.SU(i) = static_cast<double>(u);
        w.SM(i) = static_cast<double>(m);
    }
    // No animal is marked before occasion 1, so none can be recaptured on it. The counts are
    // whole, so this acts from m(1) = 1 upwards.
    if (t >= 1 && w.SM(1) >= M1_TOLERANCE) {
        w.SM(1) = 0.0;
        d.m1Reset = true;
    }
    for (int32_t i = 1; i <= t; ++i) {
        // Runs after the reset of m(1), so a first occasion made up of recaptures alone counts as
        // empty here. The flag only warns; the case still goes on to the fit.
        if (std::fabs(w.SM(i)) + std::fabs(w.SU(i)) < EMPTY_TOLERANCE) {
            d.emptyOccasion = true;
            break;
        }
    }
    for (int32_t i = 1; i <= t; ++i) {
        // One negative count is enough to take the absolute values of all of them, after which no
        // later occasion can be negative and the loop ends.
        if (w.SU(i) < 0.0 || w.SM(i) < 0.0) {
            d.negative = true;
            for (int32_t k = 1; k <= t; ++k) {
                w.SU(k) = std::fabs(w.SU(k));
                w.SM(k) = std::fabs(w.SM(k));
            }
            break;
        }
    }
    // M is summed again from the repaired u(i), not taken from the record, so that the two agree.
    // Cumulative counts 0, 5, 3, 6 give u = 5, -2, 3, repaired to 5, 2, 3, and M becomes 0, 5, 7,
    // 10.
    w.BM(1) = 0.0;
    for (int32_t i = 1; i <= t; ++i) w.BM(i + 1) = w.BM(i) + w.SU(i);
    // N starts at the number of different animals caught, the lowest value the data allow.
    w.XN = w.BM(t + 1);
    for (int32_t i = 2; i <= t; ++i) {
        if (w.SM(i) > w.BM(i)) {
            d.rejected = Rejected::screwy;
            break;
        }
    }
    // The counts are stored for a rejected case as well, so the details show what was rejected.
    for (int32_t i = 1; i <= t; ++i) {
        d.u.push_back(w.SU(i));
        d.m.push_back(w.SM(i));
    }
    for (int32_t i = 1; i <= t + 1; ++i) d.M.push_back(w.BM(i));
}

// Starting values: theta from equating the recaptures to their approximate
// expectations, then p(i) from u(i) and m(i) / theta.
void startingValues(MtbWork& w) {
    const int32_t t = w.IT;
    const double mt = w.BM(t + 1);
    double s1 = 0.0;
    double s2 = 0.0;
    for (int32_t i = 2; i <= t; ++i) {
        // The 1 added to u(i) keeps an occasion without new animals from dividing by zero.
        s1 += w.SM(i) / (1.0 + w.SU(i)) * (mt - w.BM(i)) * (mt - w.BM(i) + 1.0);
        s2 += w.BM(i) * (mt - w.BM(i));
    }
    // Not guarded: without recaptures theta0 is 0, and when all animals were caught on occasion 1,
    // or t is below 2, it is 0/0. DOMAIN turns down both, so its check has to come before the fit.
    const double theta0 = s1 / s2;
    w.PAR(t + 1) = theta0;
    // For u = 10, 6, 4 and m = 0, 2, 4, M is 0, 10, 16, 20, so s1 = 31.43 + 16 = 47.43, s2 = 100 +
    // 64 = 164 and theta0 = 0.289. The starting p are then 0.5, 0.646 and 0.892.
    for (int32_t i = 1; i <= t; ++i) w.PAR(i) = (w.SM(i) / theta0 + w.SU(i)) / mt;
}

void writeHeading(ResultWriter& out, const Title& title) {
    out.page();
    out.line(" Population estimation for capture-recapture model M(tb)");
    out.line(" See model M(tb) of Burnham (In Prep.)");
    out.line(" " + std::string(title.begin(), title.end()));
}

// The checks of the data, as the listing reports them after the heading.
void writeDataChecks(ResultWriter& out, const MtbDetails& d) {
    // With the number of occasions out of range no counts were formed, so no other check can have
    // anything to report.
    if (d.rejected == Rejected::occasions) {
        out.line("");
        out.line(std::string(" ") + NOT_ADMISSIBLE);
        return;
    }
    if (d.m1Reset) {
        out.line("");
        out.line(std::string(" ") + M1_RESET);
        out.line(" Your input data may be fouled up, you should check it out.");
    }
    if (d.emptyOccasion) {
        out.line("");
        out.line(std::string(" ") + NO_CAPTURES);
        out.line(" One solution is to drop all such days.  However, the Program will attempt");
        out.line(" an ad-hoc solution process.");
    }
    if (d.negative) out.line(std::string(" ") + NEGATIVE);
    if (d.rejected == Rejected::screwy) {
        out.line(std::string(" ") + SCREWY);
        out.line(" Flushing this case - may the fleas of 1000 camels nest in your arm pits.");
    }
}

// The data and the starting values PAR as worked out (before DOMAIN moves a
// probability of 0 inside the admissible region).
void writeStartingValues(const MtbWork& w, const Array1<double, MTB_MAX_PARAMETERS>& PAR, double startN,
                         ResultWriter& out) {
    const int32_t t = w.IT;
    out.line("  Maximum likelihood estimation for capture-recapture model M(tb).");
    out.line("");
    out.line(" Number of capture occasions = " + fmtI(t, 2));
    out.line("");
    out.line("   i    u(i)     m(i)   M(i)    PAR(i)");
    out.line(" " + dashes(37));
    for (int32_t i = 1; i <= t; ++i) {
        out.line(" " + fmtI(i, 3) + fmtI(truncateToInt(w.SU(i)), 8) + fmtI(truncateToInt(w.SM(i)), 8) +
                 fmtI(truncateToInt(w.BM(i)), 8) + fmtF(PAR(i), 10, 4));
    }
    out.line(" " + fmtI(t + 1, 3) + std::string(16, ' ') + fmtI(truncateToInt(w.BM(t + 1)), 8) +
             fmtF(PAR(t + 1), 10, 4));
    out.line(" " + dashes(37));
    out.line("");
    out.line(" In addition to the above, the starting value for N-hat is " + fmtF(startN, 5, 0));
    out.line("");
    out.line(" (These are the input data and the parameter starting values)");
    out.line("");
    out.line("  u(i)= number of animals caught for the first time on occasion i");
    out.line("  m(i)= number of recaptures on occasion i");
    out.line("  M(i)= number of marked animals in the population just before occasion i");
}

// Several notes can apply to one case; they are gathered whether or not PRINT is set, so a caller
// without a listing still learns of the repairs.
void noteDataChecks(const MtbDetails& d, std::vector<std::string>& notes) {
    if (d.rejected == Rejected::occasions) notes.push_back(NOT_ADMISSIBLE);
    if (d.m1Reset) notes.push_back(M1_RESET);
    if (d.emptyOccasion) notes.push_back(NO_CAPTURES);
    if (d.negative) notes.push_back(NEGATIVE);
    if (d.rejected == Rejected::screwy) notes.push_back(SCREWY);
    if (d.rejected == Rejected::notAdmissible) notes.push_back(NOT_ADMISSIBLE);
}

Bound searchBound(std::optional<int32_t> bound) { return bound ? Bound::at(*bound) : Bound::missing(); }

// The profile curve of a search that found the estimate: at each trial N
// the fall of the full log-likelihood below its highest value, the support
// above its minimum as the likelihood estimators give it.
std::vector<ProfilePoint> profileCurve(const MtbSearch& search) {
    double best = -std::numeric_limits<double>::infinity();
    for (const MtbSearch::Trial& t : search.trials) best = std::max(best, t.logLikelihood);
    std::vector<ProfilePoint> curve;
    curve.reserve(search.trials.size());
    for (const MtbSearch::Trial& t : search.trials) curve.push_back({t.N, best - t.logLikelihood});
    return curve;
}

// The listing block of M(tb): while PRINT the heading, the checks of the
// data and (with DEBUG) the starting values; the lines the search wrote as
// it went, some of which it writes whatever PRINT says; then, while PRINT,
// the fit, its goodness of fit and the estimate.
void writeMtb(EstimatorContext& ctx, const Title& title, const MtbWork& w,
              const Array1<double, MTB_MAX_PARAMETERS>& start, double startN, const Estimate& e,
              const IntervalBounds& lognormal, const MemoryResultWriter& traced) {
    const Control& io = ctx.io;
    ResultWriter& out = ctx.out;
    const auto& d = std::get<MtbDetails>(e.details);
    const bool fitted = d.rejected == Rejected::no;
    if (io.PRINT) {
        writeHeading(out, title);
        writeDataChecks(out, d);
        if (fitted || d.rejected == Rejected::notAdmissible) {
            if (io.DEBUG) writeStartingValues(w, start, startN, out);
            if (d.rejected == Rejected::notAdmissible) {
                out.line("");
                out.line(std::string(" ") + NOT_ADMISSIBLE);
            }
        }
    }
    traced.replayInto(out);
    if (fitted && io.PRINT) {
        PRNT(out, d);
        TEST_(out, title, d.fit);
        writeEstimateLines(out, e.nhat.value_or(0.0f), e.se.value_or(0.0f), lognormal, shownBounds(e.profile, 0));
    }
}

}  // namespace

Estimate MTB(EstimatorContext& ctx, const Title& title) {
    const Stats& s = ctx.stats;
    const Control& io = ctx.io;
    Estimate e(CODE_MTB);
    MtbDetails d;
    MtbWork w;
    Array1<double, MTB_MAX_PARAMETERS> start;  // the starting values, for the debug table
    double startN = 0.0;                       // and the starting N, M(t+1)

    // The statistics record holds at most MAX_OCCASIONS occasions; a count
    // outside it has no data to fit.
    const int32_t t = s.ITT;
    if (t < 0 || t > MAX_OCCASIONS) {
        d.rejected = Rejected::occasions;
    } else {
        w.IT = t;
        w.NPAR = t + 1;
        prepareData(s, w, d);
        if (d.rejected == Rejected::no) {
            startingValues(w);
            start = w.PAR;
            startN = w.XN;
            bool ok = false;
            DOMAIN(w.PAR, w.NPAR, ok);
            if (!ok) d.rejected = Rejected::notAdmissible;
        }
    }
    noteDataChecks(d, e.notes);

    // The fit first, its running lines (the trace) kept aside; then the
    // listing block in its order: the heading and the data, the trace, the
    // results.
    MemoryResultWriter traced;
    IntervalBounds lognormal{};
    if (d.rejected == Rejected::no) {
        MtbTrace trace(io, traced);
        d.search = UMLE(w, trace);
        mtbEstimates(w, d);
        d.fit = goodnessOfFit(w);
        const auto NHAT = static_cast<float>(truncateToInt(w.XN + 0.5));
        const auto SE = static_cast<float>(w.SENHAT);
        lognormal = lognormalInterval(NHAT, static_cast<float>(w.BM(t + 1)), SE * SE, io.TOL1);
        e.nhat = estimateOf(NHAT);
        e.se = SE;
        e.lognormal = foundInterval(lognormal);
        e.profile = {searchBound(d.search.lower), searchBound(d.search.upper)};
        if (ctx.profileCurves && d.search.end == MtbSearch::End::found) e.profileCurve = profileCurve(d.search);
    }
    e.details = std::move(d);
    writeMtb(ctx, title, w, start, startN, e, lognormal, traced);
    return e;
}

}  // namespace ortolan
