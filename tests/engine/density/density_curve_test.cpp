#include "engine/density/density_curve.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

DensityFit fitOf(std::vector<float> b) {
    DensityFit fit;
    fit.b = std::move(b);
    fit.fitted.assign(fit.b.size(), 1.0);
    fit.D = 10.0;
    fit.W = 2.0;
    return fit;
}

// Areas of 100 and 400 square units: b = pi/100 and pi/400. The curve runs
// from 0.8 x 100 = 80 to 1.2 x 400 = 480 in 60 steps; at A = 80 the square
// grid's density is 10 (1 + 4 x 2 / sqrt(80) + pi x 4 / 80) = 19.515...
TEST(DensityCurve, SquareGridsOverTheGridAreas) {
    const DensityFit fit =
        fitOf({static_cast<float>(std::numbers::pi / 100), static_cast<float>(std::numbers::pi / 400)});
    const std::vector<double> areas = gridAreas(fit);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 100.0, 1e-4);
    EXPECT_NEAR(areas[1], 400.0, 1e-3);
    const auto curve = squareGridCurve(fit);
    ASSERT_EQ(curve.size(), 61u);
    EXPECT_NEAR(curve.front().area, 80.0, 1e-4);
    EXPECT_NEAR(curve.back().area, 480.0, 1e-3);
    EXPECT_NEAR(curve[30].area, 280.0, 1e-3);
    EXPECT_NEAR(curve.front().density, 10.0 * (1.0 + 8.0 / std::sqrt(80.0) + std::numbers::pi * 4.0 / 80.0), 1e-6);
}

// No curve without an estimate or with fewer than two grids of known area.
TEST(DensityCurve, NoneWithoutAFitOrAreas) {
    DensityFit stopped = fitOf({0.01f, 0.02f});
    stopped.zeroVariance = true;
    EXPECT_TRUE(squareGridCurve(stopped).empty());
    EXPECT_TRUE(squareGridCurve(fitOf({0.01f, 0.0f})).empty());
    EXPECT_TRUE(std::isnan(gridAreas(fitOf({0.0f}))[0]));
}

}  // namespace
}  // namespace ortolan
