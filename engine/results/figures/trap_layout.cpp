/*
 * Draws a map of the traps and of the animals' tracks over them, at one scale in both directions.
 * The ranges are taken from traps and tracks together, before the frame is made. Animals that
 * moved become lines at once, while those that stayed at one place are collected and drawn last as
 * circles, so that lines do not cover them.
 */
#include <cmath>

#include "engine/results/figures/figures.h"
#include "engine/results/figures/plot_frame.h"

namespace ortolan::figures {

std::string trapLayout(const TrapLayout& layout, const FigureName& name) {
    std::vector<double> xs(layout.trapX), ys(layout.trapY);
    for (const auto& track : layout.tracks) {
        for (const auto& [x, y] : track) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    SvgPlot plot(FIGURE_WIDTH, FIGURE_WIDTH);
    AxisSetup axes;
    axes.x = valueRange(xs, {}, 0.08);
    axes.y = valueRange(ys, {}, 0.08);
    axes.xLabel = "x (metres)";
    axes.yLabel = "y (metres)";
    axes.equalScale = true;
    PlotFrame frame(plot, axes);

    plot.beginGroup("traps");
    frame.markers(layout.trapX, layout.trapY, GREY, Marker::SQUARE, false);
    plot.endGroup();

    // An animal whose captures are all at one place is marked there; the
    // others are joined trap to trap.
    std::vector<double> singleX, singleY;
    plot.beginGroup("tracks");
    for (const auto& track : layout.tracks) {
        // This check comes first because front() on an empty track is undefined.
        if (track.empty()) continue;
        bool moved = false;
        // Each place is compared exactly with the first one, so a track A, B, A counts as moved
        // although it ends where it began.
        for (const auto& place : track) moved = moved || place != track.front();
        if (!moved) {
            singleX.push_back(track.front().first);
            singleY.push_back(track.front().second);
            continue;
        }
        std::vector<double> tx, ty;
        for (const auto& [x, y] : track) {
            tx.push_back(x);
            ty.push_back(y);
        }
        frame.line(tx, ty, BLUE, SOLID, 1.3);
    }
    plot.endGroup();
    plot.beginGroup("single-trap");
    frame.markers(singleX, singleY, VERMILLION, Marker::CIRCLE, true);
    plot.endGroup();

    // Each entry repeats the colour, style and marker used above; a change there has to be made
    // here too.
    const LegendEntry legend[] = {
        {"trap", GREY, std::nullopt, Marker::SQUARE, false, false},
        {"an animal's captures, joined in order", BLUE, SOLID, std::nullopt, true, false},
        {"an animal caught at one trap only", VERMILLION, std::nullopt, Marker::CIRCLE, true, false},
    };
    frame.legend(legend);
    return plot.finish(name);
}

}  // namespace ortolan::figures
