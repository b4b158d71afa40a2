// The captdata example (100 traps, 76 animals, 5 occasions) against what the
// R package secr 5.5.0 publishes for it (tests/engine/spatial/data, from the
// data set's README): the full-likelihood and conditional half-normal
// multi-catch fits on the 3936-point mask.

#include "engine/spatial/spatial_fit.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <csignal>

#include "engine/spatial/csv_table.h"
#include "engine/spatial/mask.h"

namespace ortolan {
namespace {

const std::string DATA = ORTOLAN_SPATIAL_DATA;

struct Captdata {
    Traps traps = readTraps(readCsvTable(DATA + "/traps.csv"));
    CaptureHistories captures = readCaptures(readCsvTable(DATA + "/captures.csv"), traps, 0, Detector::Multi);
    Mask mask = readMask(readCsvTable(DATA + "/mask.csv"));
};

const Captdata& captdata() {
    static const Captdata data;  // read once: the fixture is immutable
    return data;
}

void expectRelative(double value, double reference, double tolerance, const char* what) {
    EXPECT_NEAR(value / reference, 1.0, tolerance) << what << ": " << value << " against " << reference;
}

// The full log-likelihood n log D - D a + sum log I_i at link-scale
// (log D, logit g0, log sigma), from the sums alone.
double fullLogLikelihood(const SpatialLikelihood& model, const Eigen::Vector3d& theta, WorkerPool& pool) {
    const double phi[2] = {theta[1], theta[2]};
    const LikelihoodSums s = model.sums(phi, false, pool);
    return model.animals() * theta[0] - std::exp(theta[0]) * s.a + s.sumLogI;
}

// The steps of R's nlm for its forward-difference Hessian: 1e-4 max(x, 1)
// with its default ndigit and typsize (see spatial_fit.cpp).
Eigen::Vector3d nlmSteps(const Eigen::Vector3d& x) {
    Eigen::Vector3d h;
    for (int i = 0; i < 3; ++i) h[i] = 1e-4 * std::max(x[i], 1.0);
    return h;
}

// The forward-difference Hessian of f at x with steps h, written out as
// nlm's documentation gives it.
template <class F>
Eigen::Matrix3d forwardHessian(const F& f, const Eigen::Vector3d& x, const Eigen::Vector3d& h) {
    Eigen::Vector3d near;
    for (int i = 0; i < 3; ++i) {
        Eigen::Vector3d y = x;
        y[i] += h[i];
        near[i] = f(y);
    }
    const double at = f(x);
    Eigen::Matrix3d H;
    for (int i = 0; i < 3; ++i) {
        Eigen::Vector3d y = x;
        y[i] += 2 * h[i];
        H(i, i) = ((at - near[i]) + (f(y) - near[i])) / (h[i] * h[i]);
        for (int j = 0; j < i; ++j) {
            Eigen::Vector3d z = x;
            z[i] += h[i];
            z[j] += h[j];
            H(i, j) = H(j, i) = ((at - near[i]) + (f(z) - near[j])) / (h[i] * h[j]);
        }
    }
    return H;
}

TEST(SpatialCaptdata, TheDefaultMaskIsThePublishedOne) {
    const Captdata& d = captdata();
    const Mask built = buildMask(d.traps, DEFAULT_BUFFER, DEFAULT_NX);
    ASSERT_EQ(built.size(), 3936u);
    ASSERT_EQ(d.mask.size(), 3936u);
    EXPECT_EQ(built.spacing, 7.34375);
    EXPECT_EQ(d.mask.spacing, 7.34375);
    for (size_t m = 0; m < built.size(); ++m) {
        ASSERT_NEAR(built.x[m], d.mask.x[m], 1e-9) << m;
        ASSERT_NEAR(built.y[m], d.mask.y[m], 1e-9) << m;
    }
}

TEST(SpatialCaptdata, FullLikelihoodFitMatchesThePublishedOne) {
    const Captdata& d = captdata();
    const SpatialLikelihood model(d.traps, d.captures, d.mask, Detector::Multi, DetectionFunction::HalfNormal);
    WorkerPool pool(4);
    SpatialFitOptions options;
    options.buffer = DEFAULT_BUFFER;
    const SpatialFit fit = fitSpatial(model, options, pool);
    ASSERT_TRUE(fit.converged) << fit.reason;
    expectRelative(fit.D.estimate, 5.4798118, 1e-5, "D");
    expectRelative(fit.g0.estimate, 0.2731895, 1e-5, "g0");
    expectRelative(fit.sigma.estimate, 29.3658562, 1e-5, "sigma");
    expectRelative(fit.logLikelihood, -759.025746, 1e-8, "log-likelihood");
    EXPECT_EQ(fit.parameters, 3);
    EXPECT_NEAR(fit.aicc, 1524.385, 5e-4);
    EXPECT_FALSE(fit.z.has_value());
    // The published interval of D, Wald on the log scale.
    expectRelative(fit.D.lower, 4.351629, 1e-4, "lower D");
    expectRelative(fit.D.upper, 6.9004813, 1e-4, "upper D");

    // The published standard errors come from a forward-difference Hessian
    // of the log-likelihood (steps of 1e-4 max(x, 1) on the link scale, as
    // R's nlm takes them), whose error is of the order of its step: applied
    // to this likelihood at the published estimates it gives the published
    // figures to 1e-6, so the likelihood is the same; the fit's own Hessian
    // (central differences of the analytic gradient) is nearer the truth.
    const Eigen::Vector3d x(std::log(5.4798118), std::log(0.2731895 / (1 - 0.2731895)), std::log(29.3658562));
    const auto f = [&](const Eigen::Vector3d& t) { return -fullLogLikelihood(model, t, pool); };
    const Eigen::Matrix3d forward = forwardHessian(f, x, nlmSteps(x));
    const Eigen::Matrix3d V = forward.inverse();
    expectRelative(5.4798118 * std::sqrt(std::expm1(V(0, 0))), 0.64674128, 1e-6, "published SE of D");
    expectRelative(0.2731895 * (1 - 0.2731895) * std::sqrt(V(1, 1)), 0.02705118, 1e-6, "published SE of g0");
    expectRelative(29.3658562 * std::sqrt(std::expm1(V(2, 2))), 1.30493968, 1e-6, "published SE of sigma");
    // The fit's standard errors come from the same forward differences, at
    // its own estimates.
    expectRelative(fit.D.se, 0.64674128, 1e-4, "SE of D");
    expectRelative(fit.g0.se, 0.02705118, 1e-4, "SE of g0");
    expectRelative(fit.sigma.se, 1.30493968, 1e-4, "SE of sigma");

    // A central second difference of the log-likelihood's values at the
    // fit's estimates, step 1e-3 (error near 1e-7), is nearer the truth:
    // the forward differences are within their error, of the order of
    // their step, of it.
    const Eigen::Vector3d t(fit.link[0], fit.link[1], fit.link[2]);
    Eigen::Matrix3d H;
    const double s = 1e-3;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Eigen::Vector3d pp = t, pm = t, mp = t, mm = t;
            pp[i] += s, pp[j] += s, pm[i] += s, pm[j] -= s, mp[i] -= s, mp[j] += s, mm[i] -= s, mm[j] -= s;
            H(i, j) = (f(pp) - f(pm) - f(mp) + f(mm)) / (4 * s * s);
        }
    }
    const Eigen::Matrix3d W = H.inverse();
    expectRelative(fit.D.se, fit.D.estimate * std::sqrt(std::expm1(W(0, 0))), 1e-3, "SE of D, second differences");
    expectRelative(fit.g0.se, fit.g0.estimate * (1 - fit.g0.estimate) * std::sqrt(W(1, 1)), 1e-3,
                   "SE of g0, second differences");
    expectRelative(fit.sigma.se, fit.sigma.estimate * std::sqrt(std::expm1(W(2, 2))), 1e-3,
                   "SE of sigma, second differences");
}

// A parameter below -1 on the link scale (logit g0 near -1.9 in proximity
// detectors) takes nlm's step of 1e-4, not 1e-4 |x|: the standard errors
// are those of that Hessian to 1e-9, and the steps 1e-4 |x| would move
// that of g0 by about 7e-6 of itself.
TEST(SpatialCaptdata, ParametersBelowOneTakeTheStepOfOne) {
    const Captdata& d = captdata();
    const Mask coarse = buildMask(d.traps, DEFAULT_BUFFER, 32);
    const CaptureHistories proximity =
        readCaptures(readCsvTable(DATA + "/captures.csv"), d.traps, 0, Detector::Proximity);
    const SpatialLikelihood model(d.traps, proximity, coarse, Detector::Proximity, DetectionFunction::HalfNormal);
    WorkerPool pool(4);
    const SpatialFit fit = fitSpatial(model, SpatialFitOptions{}, pool);
    ASSERT_TRUE(fit.converged) << fit.reason;
    const Eigen::Vector3d x(fit.link[0], fit.link[1], fit.link[2]);
    ASSERT_LT(x[1], -1.0);
    const auto f = [&](const Eigen::Vector3d& t) { return -fullLogLikelihood(model, t, pool); };
    const auto g0Error = [&](const Eigen::Vector3d& h) {
        return fit.g0.estimate * (1 - fit.g0.estimate) * std::sqrt(forwardHessian(f, x, h).inverse()(1, 1));
    };
    Eigen::Vector3d absolute = nlmSteps(x);
    absolute[1] = 1e-4 * std::abs(x[1]);
    expectRelative(fit.g0.se, g0Error(nlmSteps(x)), 1e-9, "SE of g0, nlm's steps");
    EXPECT_GT(std::abs(fit.g0.se / g0Error(absolute) - 1.0), 1e-6) << "the steps 1e-4 |x| give the same";
}

TEST(SpatialCaptdata, ConditionalFitDerivesThePublishedDensity) {
    const Captdata& d = captdata();
    const SpatialLikelihood model(d.traps, d.captures, d.mask, Detector::Multi, DetectionFunction::HalfNormal);
    WorkerPool pool(2);
    SpatialFitOptions options;
    options.conditional = true;
    const SpatialFit fit = fitSpatial(model, options, pool);
    ASSERT_TRUE(fit.converged) << fit.reason;
    expectRelative(fit.D.estimate, 5.479807, 1e-5, "D");
    expectRelative(fit.D.se, 0.6445541, 1e-4, "SE of D");
    expectRelative(fit.esa, 13.869101, 1e-5, "effective sampling area");
    expectRelative(fit.g0.estimate, 0.2731909, 1e-5, "g0");
    expectRelative(fit.sigma.estimate, 29.3658330, 1e-5, "sigma");
    expectRelative(fit.g0.se, 0.02705138, 1e-4, "SE of g0");
    expectRelative(fit.sigma.se, 1.30495474, 1e-4, "SE of sigma");
    EXPECT_EQ(fit.parameters, 2);
    // D = n / a exactly, and the conditional log-likelihood is the full one
    // at D = n / a less n log n - n + log n! (hand derivation of the two
    // forms in spatial_fit.h).
    EXPECT_DOUBLE_EQ(fit.D.estimate, 76.0 / fit.esa);
    const double n = 76.0;
    const double full = -759.025746;
    EXPECT_NEAR(fit.logLikelihood, full - (n * std::log(n) - n) + std::lgamma(n + 1.0), 1e-5);
}

TEST(SpatialCaptdata, EveryWorkerCountGivesTheSameBits) {
    const Captdata& d = captdata();
    const SpatialLikelihood model(d.traps, d.captures, d.mask, Detector::Multi, DetectionFunction::HalfNormal);
    SpatialFitOptions options;
    WorkerPool one(1), three(3), eight(8);
    const SpatialFit a = fitSpatial(model, options, one);
    for (WorkerPool* pool : {&three, &eight}) {
        const SpatialFit b = fitSpatial(model, options, *pool);
        EXPECT_EQ(a.link, b.link);
        EXPECT_EQ(a.covariance, b.covariance);
        EXPECT_EQ(a.logLikelihood, b.logLikelihood);
    }
}

TEST(SpatialCaptdata, TheProfileIntervalEndsWhereTheLikelihoodHasFallenBy192) {
    const Captdata& d = captdata();
    // A coarser mask keeps the grid searches below quick.
    const Mask coarse = buildMask(d.traps, DEFAULT_BUFFER, 32);
    const SpatialLikelihood model(d.traps, d.captures, coarse, Detector::Multi, DetectionFunction::HalfNormal);
    WorkerPool pool(4);
    SpatialFitOptions options;
    options.profile = true;
    const SpatialFit fit = fitSpatial(model, options, pool);
    ASSERT_TRUE(fit.profile && fit.profile->lower && fit.profile->upper);
    const double lower = *fit.profile->lower, upper = *fit.profile->upper;
    EXPECT_LT(lower, fit.D.estimate);
    EXPECT_GT(upper, fit.D.estimate);
    // At each end, the best log-likelihood over a fine grid of the detection
    // parameters (refined around its best point three times) is the maximum
    // less 1.92.
    for (double D : {lower, upper}) {
        double g = fit.link[1], s = fit.link[2], best = -1e300, width = 0.2;
        for (int refine = 0; refine < 4; ++refine, width /= 8) {
            double bg = g, bs = s;
            for (int i = -8; i <= 8; ++i) {
                for (int j = -8; j <= 8; ++j) {
                    const Eigen::Vector3d t(std::log(D), g + i * width / 8, s + j * width / 8);
                    const double v = fullLogLikelihood(model, t, pool);
                    if (v > best) best = v, bg = t[1], bs = t[2];
                }
            }
            g = bg, s = bs;
        }
        EXPECT_NEAR(best, fit.logLikelihood - PROFILE_DROP, 2e-5) << D;
    }
}

TEST(SpatialCaptdata, ANarrowBufferIsReported) {
    const Captdata& d = captdata();
    WorkerPool pool(4);
    const Mask narrow = buildMask(d.traps, 40.0, 32);
    const SpatialLikelihood model(d.traps, d.captures, narrow, Detector::Multi, DetectionFunction::HalfNormal);
    SpatialFitOptions options;
    options.buffer = 40.0;
    const SpatialFit fit = fitSpatial(model, options, pool);
    ASSERT_EQ(fit.warnings.size(), 1u);
    EXPECT_NE(fit.warnings[0].find("a buffer of"), std::string::npos) << fit.warnings[0];
    // sigma near 30 m: the detection probability of a half-normal falls to
    // 1 percent of its top well beyond 3 sigma, so the buffer named exceeds 90 m.
    const size_t at = fit.warnings[0].find("a buffer of ") + 12;
    EXPECT_GT(std::stod(fit.warnings[0].substr(at)), 90.0);
}

}  // namespace
}  // namespace ortolan

namespace ortolan {
namespace {

TEST(SpatialCaptdata, AStopRequestEndsTheFit) {
    const Captdata& d = captdata();
    const SpatialLikelihood model(d.traps, d.captures, d.mask, Detector::Multi, DetectionFunction::HalfNormal);
    WorkerPool pool(2);
    StopRequest stop;
    stop.request(SIGTERM);
    SpatialFitOptions options;
    options.stop = &stop;
    EXPECT_THROW(fitSpatial(model, options, pool), Stopped);
}

}  // namespace
}  // namespace ortolan
