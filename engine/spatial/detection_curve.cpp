/*
 * Evaluates a fitted detection function at evenly spaced distances from 0 and gives each value a
 * Wald interval. The covariance of the link-scale parameters is carried to log g by the delta
 * method, and the interval is formed on the logit scale so that its bounds cannot leave 0 to 1.
 */
#include "engine/spatial/detection_curve.h"

#include <cmath>

#include "engine/spatial/spatial_fit.h"

namespace ortolan {

namespace {

template <DetectionFunction F>
DetectionCurvePoint pointAt(const DetectionParameters& p, std::span<const double> covariance, int32_t P, double d) {
    const DetectionValue v = detect<F>(p, d * d);
    DetectionCurvePoint point;
    point.distance = d;
    point.g = v.g;
    double variance = 0.0;
    for (int32_t i = 0; i < P; ++i) {
        for (int32_t j = 0; j < P; ++j) {
            // The quadratic form of the gradient of log g with the covariance, which is read row
            // by row with a stride of P.
            variance += v.dLogG[i] * covariance[static_cast<size_t>(i * P + j)] * v.dLogG[j];
        }
    }
    // logit g = log g - log(1 - g), whose derivative is d log g / (1 - g).
    const double se = std::sqrt(variance) / (1.0 - v.g);
    // log1p keeps the digits of log(1 - g) when g is tiny, as it is far from the trap.
    const double logitG = v.logG - std::log1p(-v.g);
    point.lower = 1.0 / (1.0 + std::exp(-(logitG - WALD_Z * se)));
    point.upper = 1.0 / (1.0 + std::exp(-(logitG + WALD_Z * se)));
    return point;
}

}  // namespace

std::vector<DetectionCurvePoint> detectionCurve(DetectionFunction function, std::span<const double> link,
                                                std::span<const double> covariance, double farthest, int32_t points) {
    const int32_t P = detectionParameterCount(function);
    const DetectionParameters p = DetectionParameters::fromLink(link.data(), P);
    std::vector<DetectionCurvePoint> curve;
    for (int32_t k = 0; k < points; ++k) {
        // A farthest distance of 200 with 5 points gives 0, 50, 100, 150 and 200; a single point
        // sits at 0, which avoids dividing by zero.
        const double d = points > 1 ? farthest * k / (points - 1) : 0.0;
        // The function is a template argument and has to be known at compile time, hence one call
        // per case; a value not named here is treated as half-normal.
        switch (function) {
            case DetectionFunction::HazardRate:
                curve.push_back(pointAt<DetectionFunction::HazardRate>(p, covariance, P, d));
                break;
            case DetectionFunction::NegativeExponential:
                curve.push_back(pointAt<DetectionFunction::NegativeExponential>(p, covariance, P, d));
                break;
            default: curve.push_back(pointAt<DetectionFunction::HalfNormal>(p, covariance, P, d)); break;
        }
    }
    return curve;
}

}  // namespace ortolan
