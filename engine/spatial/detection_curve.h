#pragma once

// The fitted detection function g(d) with a pointwise 95 percent interval:
// the delta method on the logit scale, where logit g(d) has the gradient
// d log g / (1 - g) by the link-scale detection parameters, and the bounds
// are the inverse logit of logit g -+ z se, so that they stay in (0, 1).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/spatial/detection_function.h"

namespace ortolan {

struct DetectionCurvePoint {
    double distance = 0.0;  // metres
    double g = 0.0, lower = 0.0, upper = 0.0;
};

// `points` distances evenly from 0 to `farthest`; `link` holds the link-
// scale detection parameters and `covariance` their P x P covariance, row
// by row.
std::vector<DetectionCurvePoint> detectionCurve(DetectionFunction function, std::span<const double> link,
                                                std::span<const double> covariance, double farthest, int32_t points);

}  // namespace ortolan
