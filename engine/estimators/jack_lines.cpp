/*
 * Lays out the listing of a finished jackknife fit without working out any estimate itself. The
 * heading and frequency table come from the statistics, the rest from the Estimate and its
 * details, so both must belong to the same fit. With no animal or one animal the listing ends
 * after a short message; otherwise coefficients, orders, interpolation, final estimate and chart
 * follow in that order.
 */
#include "engine/estimators/jack_lines.h"

#include <span>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/fortran_format.h"
#include "engine/estimators/closed_form_lines.h"
#include "engine/estimators/estimate_lines.h"
#include "engine/estimators/histgm.h"
#include "engine/estimators/jack_coeff.h"

namespace ortolan {

using namespace closed_form;

namespace {

// Runs before the number of animals is looked at, so even an empty catch gets its heading and
// frequency table.
void writeHeading(ResultWriter& out, const Title& title, int32_t t, int32_t mt1, int32_t ndot,
                  std::span<const int32_t> f) {
    out.line("");
    out.line(" Population estimation with variable probability of capture by animal.  ");
    out.line(" See model M(h) of the Monograph for details.");
    out.line(titleLine(title));
    out.line("");
    out.line("");
    // Here t is a marker and not a count, so printing 31 would mislead the reader.
    if (t == JACK_MANY_OCCASIONS) {
        out.line(" There were a great many trapping occasions.");
    } else {
        out.line(" Number of trapping occasions was" + std::string(8, ' ') + fmtI(t, 5));
    }
    out.line(" Number of animals captured, M(t+1), was " + fmtI(mt1, 5));
    out.line(" Total number of captures, n., was " + std::string(6, ' ') + fmtI(ndot, 5));
    out.line("");
    writeFrequencyTable(out, f);
}

// The table is turned round against a(k, i): rows are frequencies i and columns are orders k.
void writeCoefficients(ResultWriter& out, const JackCoefficients& a, int32_t orders) {
    out.line("");
    out.line(std::string(11, ' ') + "Computed jackknife coefficients");
    out.line("");
    std::string heading = std::string(11, ' ') + "N(1)";
    // The heading names all five orders even when fewer are filled: with t = 3 each row holds
    // three values under five titles.
    for (int k = 2; k <= JACK_ORDERS; ++k) heading += std::string(6, ' ') + "N(" + std::to_string(k) + ")";
    out.line(heading);
    for (int i = 1; i <= orders; ++i) {
        std::string row = "   " + fmtI(i, 4) + " ";
        for (int k = 1; k <= orders; ++k) row += fmtF(a(k, i), 6, 3) + "    ";
        out.line(row);
    }
}

void writeOrders(ResultWriter& out, int32_t mt1, const std::vector<JackknifeOrder>& orders) {
    out.line("");
    out.line("");
    out.line(std::string(11, ' ') + "The results of the jackknife computations");
    out.line("");
    out.line("   i" + std::string(7, ' ') + "N(i)" + std::string(4, ' ') + "SE(i)" + std::string(5, ' ') +
             ".95 Conf. Limits" + std::string(6, ' ') + "Test of N(i+1) vs. N(i)");
    // Order 0 is M(t+1) itself, without error or limits. Width 8 puts its last digit in column 12,
    // in line with the units digit of the F10.1 estimates below, whose point and decimal take
    // columns 13 and 14.
    out.line("   0" + fmtI(mt1, 8) + std::string(41, ' ') + "Chi-square (1 d.f.)");
    for (size_t k = 0; k < orders.size(); ++k) {
        const JackknifeOrder& o = orders[k];
        // The vector counts from 0 and the listing from 1. The chi-square on row i tests order i +
        // 1 against order i, so the last row shows 0.000 where no test exists. Powers and weights
        // are held in the order but not printed.
        out.line(" " + fmtI(static_cast<int32_t>(k + 1), 3) + fmtF(o.nhat, 10, 1) + fmtF(o.se, 10, 2) +
                 fmtF(o.lower, 10, 1) + fmtF(o.upper, 10, 1) + std::string(5, ' ') + fmtF(o.chiSquare, 10, 3));
    }
}

}  // namespace

// Stands outside the unnamed namespace because the header offers it to other code. Without a
// remark just the average is printed.
void writeInterpolation(ResultWriter& out, const JackInterpolation& interpolation) {
    switch (interpolation.remark) {
        case JackInterpolation::Remark::mostSeen:
            out.line(" The data suggest most of the population have been seen.");
            break;
        case JackInterpolation::Remark::illConditioned:
            out.line(" The data are ill-conditioned.  As a best guess, use ");
            break;
        case JackInterpolation::Remark::none: break;
    }
    out.line(" Average p-hat = " + fmtF(interpolation.averageP, 6, 4));
}

void writeJackknife(ResultWriter& out, const Title& title, const Stats& s, const Estimate& e) {
    // std::get throws std::bad_variant_access if the Estimate holds the details of another
    // estimator, so e must carry jackknife details.
    const auto& d = std::get<JackknifeDetails>(e.details);
    const int32_t t = jackOccasions(s);
    // A view of the first t frequencies, not a copy; s must stay alive and unchanged while it is
    // used. With t = 0 it is empty.
    const std::span<const int32_t> f(s.FK.data.data(), static_cast<size_t>(t));
    const int32_t mt1 = truncateToInt(s.RMT1);
    out.page();
    writeHeading(out, title, t, mt1, truncateToInt(s.NDOT), f);
    // The first two cases return because the fit stops early for them and leaves the orders and
    // the interpolation unfilled.
    switch (d.animals) {
        case JackknifeDetails::Animals::none:
            out.line("");
            out.line(" No animals captured.");
            return;
        case JackknifeDetails::Animals::one:
            out.line("");
            out.line(" Because only one animal was captured, the estimate will be");
            out.line(" taken as 1.0, with variance 1.0");
            return;
        case JackknifeDetails::Animals::some: break;
    }
    writeCoefficients(out, d.a, static_cast<int32_t>(d.orders.size()));
    writeOrders(out, mt1, d.orders);
    writeInterpolation(out, d.interpolation);

    // A bound that was not worked out prints as M(t+1), the number of animals known to exist.
    const IntervalBounds bounds = shownBounds(e.lognormal, mt1);
    out.line("");
    out.line("");
    // These lines are written here and not through writeEstimateLines because the wording and
    // spacing differ. N-hat is already whole after the fit, so cutting it to an integer loses
    // nothing.
    out.line(" Interpolated population estimate is " + fmtI(truncateToInt(e.nhat.value_or(0.0f)), 10) +
             " with standard error " + fmtF(e.se.value_or(0.0f), 10, 4));
    out.line("");
    out.line(" Approximate 95 percent confidence interval" + fmtI(bounds.lower, 10) + " to " + fmtI(bounds.upper, 10));
    out.line("");
    out.line("");
    out.line("");
    out.line(" Histogram of f(i)");
    out.line("");
    // The chart's title must be out before this call. With more than 13 occasions the chart stops
    // at f(13), while the frequency table above was given all t values.
    HISTGM(out, f);
}

}  // namespace ortolan
