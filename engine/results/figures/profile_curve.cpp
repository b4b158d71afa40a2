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

}  // namespace

std::string profileCurve(const Profile& profile, const FigureName& name) {
    std::vector<double> xs(profile.n);
    xs.push_back(profile.nHat);
    if (profile.lower) xs.push_back(*profile.lower);
    if (profile.upper) xs.push_back(*profile.upper);
    double top = PROFILE_RISE;
    for (double s : profile.support) {
        if (std::isfinite(s)) top = std::max(top, std::min(s, HIGHEST_SHOWN));
    }

    SvgPlot plot(FIGURE_WIDTH, FIGURE_HEIGHT);
    AxisSetup axes;
    axes.x = valueRange(xs, {}, 0.03);
    axes.y = {-0.05 * top, 1.08 * top};
    axes.xLabel = profile.parameterLabel;
    axes.yLabel = "Support minus its minimum (log-likelihood)";
    PlotFrame frame(plot, axes);

    plot.beginGroup("threshold");
    frame.horizontalLine(PROFILE_RISE, VERMILLION, SHORT_DASH);
    frame.text(axes.x.high - 0.01 * (axes.x.high - axes.x.low), PROFILE_RISE + 0.04 * top, "1.92", 1.0, VERMILLION);
    plot.endGroup();

    plot.beginGroup("curve");
    frame.line(profile.n, profile.support, BLUE, SOLID, 2.0);
    plot.endGroup();

    plot.beginGroup("estimate");
    frame.verticalLine(profile.nHat, INK, SOLID, 1.2);
    const double ex[] = {profile.nHat};
    const double ey[] = {0.0};
    frame.markers(ex, ey, INK, Marker::DIAMOND, true);
    plot.endGroup();

    auto bound = [&](const std::optional<double>& at, const char* role) {
        if (!at) return;
        plot.beginGroup(role);
        frame.verticalLine(*at, GREEN, LONG_DASH, 1.2);
        const double bx[] = {*at};
        const double by[] = {PROFILE_RISE};
        frame.markers(bx, by, GREEN, Marker::TRIANGLE, false);
        plot.endGroup();
    };
    bound(profile.lower, "lower-bound");
    bound(profile.upper, "upper-bound");

    const LegendEntry legend[] = {
        {"support minus minimum", BLUE, SOLID, std::nullopt, true, false},
        {"rise of 1.92", VERMILLION, SHORT_DASH, std::nullopt, true, false},
        {profile.estimateLabel, INK, SOLID, Marker::DIAMOND, true, false},
        {"profile bounds", GREEN, LONG_DASH, Marker::TRIANGLE, false, false},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
