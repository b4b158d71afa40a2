#pragma once

#include <optional>

#include "engine/density/density_fit.h"

namespace ortolan {

struct Engine;

// Task "read density": the joint fit of density and strip width (DENSIT) on
// naive densities given directly. The task card may carry "conversion=" and
// "interval="; the data cards that follow hold the number of grids, the
// starting density and strip width, and then for each grid i its naive
// density y(i), a(i) = perimeter / area, b(i) = pi / area and the row
// cov(i, 1..i) of the lower triangle of the densities' covariance matrix.
//
// A data card with the wrong count of numbers gets message 4 and is used as
// far as it goes (missing numbers keep what the previous card left in
// their places); more than four grids give message 5, a count below one
// message 4, and either ends the task without a fit (and without a result).
std::optional<DensityFit> READD(Engine& engine);

}  // namespace ortolan
