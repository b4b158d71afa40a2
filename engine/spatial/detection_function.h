#pragma once

// Detection functions: the probability g(d) that a trap at distance d from
// an animal's activity centre catches it on one occasion (Efford 2004;
// Borchers and Efford 2008), with its derivatives with respect to the link-
// scale parameters logit g0, log sigma and log z. Computed in double.
//
//   half-normal            g0 exp(-d^2 / (2 sigma^2))
//   hazard rate            g0 (1 - exp(-(d / sigma)^(-z)))
//   negative exponential   g0 exp(-d / sigma)

#include <cmath>
#include <cstdint>
#include <string_view>

namespace ortolan {

enum class DetectionFunction { HalfNormal, HazardRate, NegativeExponential };

// The number of detection parameters: g0 and sigma, and z for hazard rate.
constexpr int32_t detectionParameterCount(DetectionFunction f) { return f == DetectionFunction::HazardRate ? 3 : 2; }

// "halfnormal", "hazard", "exponential": the words of the task card.
std::string_view detectionFunctionWord(DetectionFunction f);
// "half-normal", "hazard rate", "negative exponential".
std::string_view detectionFunctionName(DetectionFunction f);

// The natural-scale parameters of a detection function, and what the
// derivatives need of them.
struct DetectionParameters {
    double g0 = 0.0, sigma = 0.0, z = 1.0;
    double inverseTwoSigmaSquared = 0.0;  // half-normal
    double inverseSigma = 0.0;
    double logSigma = 0.0;
    double logG0 = 0.0;

    // From the link scale: logit g0, log sigma, log z (z only when n is 3).
    static DetectionParameters fromLink(const double* link, int32_t n) {
        DetectionParameters p;
        p.g0 = 1.0 / (1.0 + std::exp(-link[0]));
        p.logSigma = link[1];
        p.sigma = std::exp(link[1]);
        p.z = n > 2 ? std::exp(link[2]) : 1.0;
        p.inverseTwoSigmaSquared = 1.0 / (2.0 * p.sigma * p.sigma);
        p.inverseSigma = 1.0 / p.sigma;
        p.logG0 = std::log(p.g0);
        return p;
    }
};

// g at squared distance d2, its logarithm logG (exact where g itself would
// underflow far from the trap) and dLogG[j], the derivative of log g by the
// j-th link parameter (logit g0, log sigma, log z): d g = g dLogG.
struct DetectionValue {
    double g = 0.0, logG = 0.0;
    double dLogG[3] = {0.0, 0.0, 0.0};
};

template <DetectionFunction F>
inline DetectionValue detect(const DetectionParameters& p, double d2) {
    DetectionValue v;
    const double logG0 = p.logG0;
    v.dLogG[0] = 1.0 - p.g0;  // d log g0 / d logit g0
    if constexpr (F == DetectionFunction::HalfNormal) {
        const double r = d2 * p.inverseTwoSigmaSquared;
        v.g = p.g0 * std::exp(-r);
        v.logG = logG0 - r;
        v.dLogG[1] = 2.0 * r;
    } else if constexpr (F == DetectionFunction::NegativeExponential) {
        const double r = std::sqrt(d2) * p.inverseSigma;
        v.g = p.g0 * std::exp(-r);
        v.logG = logG0 - r;
        v.dLogG[1] = r;
    } else {
        // r = (d / sigma)^(-z): infinite at d = 0, where g is g0.
        if (d2 == 0.0) {
            v.g = p.g0;
            v.logG = logG0;
            return v;
        }
        const double logR = -p.z * (0.5 * std::log(d2) - p.logSigma);
        const double r = std::exp(logR);
        const double e = -std::expm1(-r);  // 1 - exp(-r)
        v.g = p.g0 * e;
        v.logG = logG0 + (r < 1e-8 ? logR - 0.5 * r : std::log(e));  // log(1 - exp(-r)) ~ log r - r/2
        // d log(1 - exp(-r)) / d log r = r / (exp(r) - 1), which tends to 1
        // as r goes to 0 and to 0 as r grows.
        const double slope = r == 0.0 ? 1.0 : (r > 700.0 ? 0.0 : r / std::expm1(r));
        v.dLogG[1] = slope * p.z;   // d log r / d log sigma = z
        v.dLogG[2] = slope * logR;  // d log r / d log z = log r
    }
    return v;
}

}  // namespace ortolan
