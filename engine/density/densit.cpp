#include "engine/density/densit.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/errprt.h"
#include "engine/density/densit_lines.h"
#include "engine/density/sumsq.h"
#include "engine/density/update.h"
#include "engine/likelihood/invert_records.h"
#include "engine/numerics/invert.h"
#include "engine/numerics/minv.h"
#include "engine/numerics/ndtr.h"
#include "engine/numerics/optmiz.h"

namespace ortolan {

namespace {

constexpr double ZERO_VARIANCE = 1.0e-7;
constexpr int32_t PARAMETERS = 2;
constexpr int32_t DIGITS_REQUIRED = 4;
constexpr int32_t MAX_EVALUATIONS = 300;
constexpr int32_t SURFACE_MIDDLE = 6;
// The side label of the surface: its letters go on rows 3 to 9.
constexpr std::string_view SIDE_LABEL = "density";
constexpr int32_t SIDE_LABEL_FIRST_ROW = 3;

std::span<double, MATRIX20_SIZE> whole(Matrix20& m) { return std::span<double, MATRIX20_SIZE>(m.a); }

// The multiple correlation of the naive densities and the fitted values,
// with 32-bit accumulators (each sum formed in the precision of its terms
// and stored in 32 bits).
float multipleCorrelation(const DenWork& w, float TOL1) {
    float sy = 0.0f, syy = 0.0f, sf = 0.0f, sff = 0.0f, syf = 0.0f;
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        const float y = w.Y(i);
        const double f = w.FIT(i);
        sy += y;
        syy += y * y;
        sf = static_cast<float>(static_cast<double>(sf) + f);
        sff = static_cast<float>(static_cast<double>(sff) + f * f);
        syf = static_cast<float>(static_cast<double>(syf) + static_cast<double>(y) * f);
    }
    const float n = static_cast<float>(w.NGRID);
    const float Syy = syy - sy * sy / n;
    const float Sff = sff - sf * sf / n;
    const float Syf = syf - std::fabs(sf) * std::fabs(sy) / n;
    return Syy * Sff > TOL1 ? Syf / std::sqrt(Syy * Sff) : 0.0f;
}

// The weighted sum of squares at 11 x 11 points around the estimates: strip
// widths from 0 to 2 (INTERV + W-hat), densities from 0.5 to 1.5 D-hat.
SumOfSquaresSurface sumOfSquaresSurface(DenWork& w, double Dhat, double What) {
    SumOfSquaresSurface surface;
    for (int32_t k = 1; k <= SURFACE_POINTS; ++k) {
        surface.WG[k - 1] = 2.0 * (k - 1) * (static_cast<double>(w.INTERV) + What) / 10.0;
    }
    for (int32_t i = 1; i <= SURFACE_POINTS; ++i) surface.DG[i - 1] = Dhat + (i - SURFACE_MIDDLE) * Dhat / 10.0;
    for (int32_t i = 1; i <= SURFACE_POINTS; ++i) {
        for (int32_t k = 1; k <= SURFACE_POINTS; ++k) {
            w.PARM(1) = surface.DG[i - 1];
            w.PARM(2) = surface.WG[k - 1];
            const SumsqReport report = SUMSQ(w, PARAMETERS, w.PARM.data.data(), surface.SS[i - 1][k - 1]);
            if (report.worthWriting()) surface.reports[i - 1].push_back(report);
        }
    }
    return surface;
}

void writeSurface(ResultWriter& out, const Title& TITLE, const SumOfSquaresSurface& surface, int32_t NGRID) {
    out.page();
    writeDensityHeading(out, TITLE);
    writeSurfaceColumns(out, surface.WG);
    for (int32_t i = 1; i <= SURFACE_POINTS; ++i) {
        for (const SumsqReport& report : surface.reports[i - 1]) writeSumsqReport(out, report, NGRID);
        const int32_t letter = i - SIDE_LABEL_FIRST_ROW;
        const char label = letter >= 0 && letter < static_cast<int32_t>(SIDE_LABEL.size()) ? SIDE_LABEL[letter] : ' ';
        writeSurfaceRow(out, label, surface.DG[i - 1], surface.SS[i - 1]);
    }
}

// The lower triangle of COV, row i holding COV(i, 1..i).
std::vector<std::vector<double>> lowerTriangle(const DenWork& w) {
    std::vector<std::vector<double>> rows;
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        std::vector<double> row;
        for (int32_t j = 1; j <= i; ++j) row.push_back(w.COV(i, j));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The data the fit starts from, as the starting values print them.
DensityFit startingFit(const DenWork& w) {
    DensityFit fit;
    fit.direct = w.DIRECT;
    fit.NGRID = w.NGRID;
    fit.INTERV = w.INTERV;
    fit.CONV = w.CONV;
    fit.D0 = w.D0;
    fit.W0 = w.W0;
    for (int32_t i = 1; i <= w.NGRID; ++i) {
        fit.y.push_back(w.Y(i));
        fit.a.push_back(w.A(i));
        fit.b.push_back(w.B(i));
    }
    fit.startingCovariance = lowerTriangle(w);
    return fit;
}

}  // namespace

DensityFit DENSIT(DensityContext& ctx, DenWork& w, const Title& TITLE) {
    UPDATE(w);
    DensityFit fit = startingFit(w);
    for (int32_t i = 1; i <= w.NGRID; ++i) fit.zeroVariance = fit.zeroVariance || w.COV(i, i) < ZERO_VARIANCE;
    if (fit.zeroVariance) {
        writeDensityFit(ctx.out, TITLE, fit);
        return fit;
    }

    if (w.DIRECT) {
        float ACC = 0.0f;
        InvertReport report;
        INVERT(whole(w.COV), w.NGRID, 4, ACC, report);
        fit.directInversion = report;
        fit.directInaccurate = ACC == 0.0f;
    }

    // The minimiser's point lives in PARM; its work arrays are local.
    w.PARM(1) = w.D0;
    w.PARM(2) = w.W0;
    std::array<double, PARAMETERS*(PARAMETERS + 1) / 2> HF{};
    std::array<double, PARAMETERS> GR{};
    std::array<double, 3 * PARAMETERS> WK{};
    double FV = 0.0;
    int32_t IERR = 0;
    const auto evaluate = [&](int32_t N, const double* XT, double& FT) {
        const SumsqReport report = SUMSQ(w, N, XT, FT);
        if (report.worthWriting()) fit.fitReports.push_back(report);
    };
    const OptmizFunction objective = evaluate;
    OPTMIZ(objective, PARAMETERS, DIGITS_REQUIRED, MAX_EVALUATIONS, 0, std::span<double>(w.PARM.data), HF, GR, FV, WK,
           IERR);
    // The penalty turns the minimiser back only from large positive strip
    // widths; from a start beyond the limit it can walk off to a large
    // negative one, which folds to a width in the penalty region. Such a fit
    // found no minimum: its "estimates" (a density near 0, a strip of
    // millions of trap intervals) would be meaningless, so none is given.
    fit.stripBeyondLimit = beyondStripLimit(w, std::fabs(w.PARM(2)));
    if (IERR != OPTMIZ_CONVERGED || fit.stripBeyondLimit) ERRPRT(ctx.listing, 17, WARNING);
    if (fit.stripBeyondLimit) {
        fit.evaluations = truncateToInt(WK[1]);
        fit.digits = truncateToInt(std::fmax(0.0, WK[2]));
        fit.IERR = IERR;
        writeDensityFit(ctx.out, TITLE, fit);
        return fit;
    }

    // One more evaluation at the solution, so that FIT and PCOV (and, for
    // covariances built from the grids, COV) belong to it.
    w.PARM(1) = std::fabs(w.PARM(1));
    w.PARM(2) = std::fabs(w.PARM(2));
    const double Dhat = w.PARM(1);
    const double What = w.PARM(2);
    double F = 0.0;
    evaluate(PARAMETERS, w.PARM.data.data(), F);
    // SUMSQ stores the point it evaluates, except in its penalty region;
    // the estimates are the minimiser's best point either way.
    w.D0 = Dhat;
    w.W0 = What;

    MinvReport minv;
    MINV(whole(w.PCOV), PARAMETERS, 2, minv);
    fit.pivotRows = minv.rows;

    fit.evaluations = truncateToInt(WK[1]);
    fit.digits = truncateToInt(std::fmax(0.0, WK[2]));
    fit.IERR = IERR;
    for (int32_t i = 1; i <= w.NGRID; ++i) fit.fitted.push_back(w.FIT(i));
    fit.R = multipleCorrelation(w, ctx.io.TOL1);
    fit.D = Dhat;
    fit.W = What;
    fit.SED = std::sqrt(w.PCOV(1, 1));
    fit.SEW = std::sqrt(w.PCOV(2, 2));
    fit.covariance = w.PCOV(1, 2);
    fit.correlation = w.PCOV(1, 2) / (fit.SEW * fit.SED);
    fit.z = static_cast<float>(What / fit.SEW);
    float P = 0.0f;
    NDTR(fit.z, P);
    fit.probability = 1.0f - P;

    if (!w.DIRECT) {
        UPDATE(w);
        fit.finalCovariance = lowerTriangle(w);
    }
    if (IERR != OPTMIZ_CONVERGED) fit.surface = sumOfSquaresSurface(w, Dhat, What);
    writeDensityFit(ctx.out, TITLE, fit);
    return fit;
}

void writeDensityFit(ResultWriter& out, const Title& TITLE, const DensityFit& fit) {
    out.page();
    writeDensityHeading(out, TITLE);
    writeStartingValues(out, fit);
    if (fit.zeroVariance) {
        for (int k = 0; k < 4; ++k) out.line("");
        out.line(" Zero variance for a grid.  Analysis discontinued.");
        return;
    }
    if (fit.directInversion) {
        writeInvertRecords(out, *fit.directInversion, fit.NGRID);
        if (fit.directInaccurate) {
            out.line("");
            out.line(" Accurracy of inverse of weight matrix is not guarranteed.");
        }
    }
    for (const SumsqReport& report : fit.fitReports) writeSumsqReport(out, report, fit.NGRID);
    if (fit.stripBeyondLimit) {
        writeIterationResults(out, fit.evaluations, fit.digits);
        writeStripBeyondLimit(out);
        return;
    }
    InvertReport pivots;
    pivots.minv_rows = fit.pivotRows;
    writeInvertRecords(out, pivots, PARAMETERS);

    writeIterationResults(out, fit.evaluations, fit.digits);
    if (fit.IERR == OPTMIZ_MAXEV) {
        out.line(
            " ** Warning **  maximum iterations were acheived with no convergence.  Approximate solution is given "
            "below.");
        out.line(" Check the sum of squares surface to see if a minimum was found.");
    } else if (fit.IERR != OPTMIZ_CONVERGED) {
        out.line(" ** Warning **  the problem is poorly conditioned, and rounding errors became dominant.");
        out.line(" Check the sum of squares surface to see if a minimum was found.");
    }
    writeEstimates(out, fit);
    if (!fit.direct) writeFinalCovariance(out, fit);
    if (fit.surface) writeSurface(out, TITLE, *fit.surface, fit.NGRID);
}

}  // namespace ortolan
