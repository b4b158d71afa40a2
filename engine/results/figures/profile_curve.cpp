/*
 * Draws a profile curve as an inline SVG figure and answers two questions about it: its height at
 * a parameter value, and where it crosses a level. Both answers work on the finite points sorted
 * by parameter and treat the curve as straight between neighbours. profileCurve() first fixes the
 * axis ranges, then draws threshold, curve, estimate, crossings and bounds in that order, so that
 * later marks lie over earlier ones. It asks supportAt() for the height of its markers and
 * crossingsOf() for the circles.
 */
#include <algorithm>
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {
namespace {

// The rise of the support above its minimum that bounds the profile
// likelihood interval (half the 95 percent point of chi-square on 1 df).
constexpr double PROFILE_RISE = 1.92;
// The curve is shown up to this rise, so that the bounds stay readable
// however far the computed points reach.
constexpr double HIGHEST_SHOWN = 6.0;

// The curve's finite points, in the order of the parameter.
std::vector<std::pair<double, double>> points(const Profile& p) {
    std::vector<std::pair<double, double>> out;
    // Arrays of unequal length are read only as far as the shorter one goes.
    for (std::size_t i = 0; i < std::min(p.n.size(), p.support.size()); ++i) {
        if (std::isfinite(p.n[i]) && std::isfinite(p.support[i])) out.emplace_back(p.n[i], p.support[i]);
    }
    // The stable sort keeps points of equal parameter in their given order, so the result is the
    // same on each run.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace

std::optional<double> supportAt(const Profile& profile, double x) {
    const auto curve = points(profile);
    // There is no extrapolation: a value outside the computed points, or an empty curve, has no
    // support.
    if (curve.empty() || !std::isfinite(x) || x < curve.front().first || x > curve.back().first) return std::nullopt;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const auto [x0, s0] = curve[i - 1];
        const auto [x1, s1] = curve[i];
        // The first segment that reaches x decides. Between (10, 4) and (20, 2), x = 15 gives 4 +
        // (-2) * 5 / 10 = 3. Two equal parameters at the start of the curve would divide by zero,
        // so the second one's support is taken.
        if (x <= x1) return x1 == x0 ? s1 : s0 + (s1 - s0) * (x - x0) / (x1 - x0);
    }
    // Reached only by a curve of one point, with x exactly on it.
    return curve.back().second;
}

Crossings crossingsOf(const Profile& profile, double level) {
    const auto curve = points(profile);
    Crossings found;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const auto [x0, s0] = curve[i - 1];
        const auto [x1, s1] = curve[i];
        // A positive product means that both ends lie on the same side of the level. A flat
        // segment on the level itself is skipped too, as it has no single crossing and would
        // divide by zero below.
        if ((s0 - level) * (s1 - level) > 0.0 || s0 == s1) continue;
        // For level 1.92 between (40, 3) and (50, 1) this is 40 + (-1.08) * 10 / (-2) = 45.4.
        const double x = x0 + (level - s0) * (x1 - x0) / (s1 - s0);
        // The last crossing left of the estimate, the first right of it.
        if (x <= profile.nHat)
            found.left = x;
        else if (!found.right)
            found.right = x;
    }
    return found;
}

std::string profileCurve(const Profile& profile, const FigureName& name) {
    std::vector<double> xs(profile.n);
    // The estimate and the bounds widen the x range, so their lines stay on the page even where
    // the computed points stop short of them.
    xs.push_back(profile.nHat);
    if (profile.lower) xs.push_back(*profile.lower);
    if (profile.upper) xs.push_back(*profile.upper);
    // The height shown lies between 1.92 and 6: supports reaching 4.5 give 4.5, supports reaching
    // 30 give 6.
    double top = PROFILE_RISE;
    for (double s : profile.support) {
        if (std::isfinite(s)) top = std::max(top, std::min(s, HIGHEST_SHOWN));
    }

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(xs, {}, 0.03);
    axes.y = {-0.05 * top, 1.08 * top};
    axes.xLabel = profile.parameterLabel;
    axes.yLabel = "Support minus its minimum";
    PlotFrame frame(plot, axes);

    plot.beginGroup("threshold");
    frame.horizontalLine(PROFILE_RISE, VERMILLION, SHORT_DASH);
    frame.text(axes.x.high - 0.01 * (axes.x.high - axes.x.low), PROFILE_RISE + 0.04 * top, "1.92", 1.0, VERMILLION);
    plot.endGroup();

    plot.beginGroup("curve");
    // The arrays go in unfiltered, so that a non-finite point shows as a gap in the line.
    frame.line(profile.n, profile.support, BLUE, SOLID, 2.0);
    plot.endGroup();

    plot.beginGroup("estimate");
    frame.verticalLine(profile.nHat, INK, SOLID, 1.2);
    const double ex[] = {profile.nHat};
    // An estimate outside the computed points is marked at 0, the minimum of the support.
    const double ey[] = {supportAt(profile, profile.nHat).value_or(0.0)};
    frame.markers(ex, ey, INK, Marker::DIAMOND, true);
    plot.endGroup();

    // The interval as the curve gives it: where it crosses 1.92.
    const Crossings crossing = crossingsOf(profile, PROFILE_RISE);
    // Whole-number bounds can lie beside the exact crossings, so the crossings get marks of their
    // own only in that case.
    if (profile.wholeBounds && (crossing.left || crossing.right)) {
        plot.beginGroup("crossings");
        for (const auto& at : {crossing.left, crossing.right}) {
            if (!at) continue;
            const double cx[] = {*at};
            const double cy[] = {PROFILE_RISE};
            frame.markers(cx, cy, VERMILLION, Marker::CIRCLE, true);
        }
        plot.endGroup();
    }
    // The bounds reported, each marked on the curve.
    auto bound = [&](const std::optional<double>& at, const char* role) {
        if (!at) return;
        plot.beginGroup(role);
        frame.verticalLine(*at, GREEN, LONG_DASH, 1.2);
        const double bx[] = {*at};
        // A bound off the computed curve is marked at the height of the threshold line.
        const double by[] = {supportAt(profile, *at).value_or(PROFILE_RISE)};
        frame.markers(bx, by, GREEN, Marker::TRIANGLE, false);
        plot.endGroup();
    };
    bound(profile.lower, "lower-bound");
    bound(profile.upper, "upper-bound");

    std::vector<LegendEntry> legend = {
        {"support", BLUE, SOLID, std::nullopt, true, false},
        {"rise of 1.92", VERMILLION, SHORT_DASH, std::nullopt, true, false},
        {profile.estimateLabel, INK, SOLID, Marker::DIAMOND, true, false},
    };
    if (profile.wholeBounds) {
        legend.push_back({"crosses 1.92", VERMILLION, std::nullopt, Marker::CIRCLE, true, false});
        legend.push_back({"bounds reported (whole numbers)", GREEN, LONG_DASH, Marker::TRIANGLE, false, false});
    } else {
        legend.push_back({"profile bounds", GREEN, LONG_DASH, Marker::TRIANGLE, false, false});
    }
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
