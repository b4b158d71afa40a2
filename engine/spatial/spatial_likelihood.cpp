/*
 * Works out, at given link-scale detection parameters, the effective sampling area a and the log
 * of each animal's integral of Pr(w_i | x) over the mask, with their derivatives when asked. The
 * constructor boils the detections down to a few exponents and trap counts per animal, which the
 * later calls only read. sums() picks the instantiation for the detector and detection function;
 * sumsFor() then finds a scale for each animal, has the pool work through chunks of mask points,
 * and adds up the parts. Within a chunk, fillBlock() works out the terms that the animals share
 * and chunkSums() combines them animal by animal.
 */
#include "engine/spatial/spatial_likelihood.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace ortolan {

namespace {

// Below this g, h = -log(1 - g) and log(h / g) come from their series:
// h = g + g^2/2 + g^3/3 + ..., log(h / g) = g/2 + 5g^2/24 + g^3/8 + ...; the
// terms left out are below 1e-16 of what is kept.
constexpr double SMALL_G = 1e-5;

// Terms of an animal's sum that lie this far (in log) below its value at
// its reference mask point are left out: each is below e^-60 of that
// point's own term, so even 10^5 of them change the sum by less than
// 1e-21 of itself, far below the precision of a double.
constexpr double NEGLIGIBLE_LOG_TERM = -60.0;

// The logRatio is set only for g below SMALL_G and is NaN otherwise, so a caller has to test g
// before reading it.
struct Hazard {
    double h;         // -log(1 - g)
    double logRatio;  // log(h / g)
};
inline Hazard hazard(double g) {
    if (g < SMALL_G) return {g * (1.0 + g * (0.5 + g / 3.0)), g * (0.5 + g * (5.0 / 24.0))};
    const double h = -std::log1p(-g);
    return {h, std::nan("")};  // log(h / g) worked out by the caller only when needed
}

// log((1 - exp(-H)) / H) and its derivative by H, 1 / (exp(H) - 1) - 1 / H;
// near H = 0 from their series, where the two terms of the derivative
// cancel (both tend to -1/2 as H goes to 0).
struct CaughtTerm {
    double value, slope;
};
// At H = 0, where the closed form would be 0 / 0, the series gives 0 and the slope -1/2. At H =
// 0.1 both forms agree: the value is about -0.04958 and the slope about -0.49167.
CaughtTerm caughtTerm(double H) {
    if (H < 1e-5) return {-0.5 * H + H * H / 24.0, -0.5 + H / 12.0};
    return {std::log(-std::expm1(-H) / H), 1.0 / std::expm1(H) - 1.0 / H};
}

}  // namespace

// The terms of one chunk of mask points, each array by point: H and the
// caught term with their derivatives, L_k for the detected traps with theirs
// (dL at (k * P + j) * n + point), and p.(x) with its derivatives.
struct SpatialLikelihood::Block {
    // With n = 100 points and P = 3, dL for trap row 2, parameter 1 and point 5 is at (2 * 3 + 1)
    // * 100 + 5 = 705. The arrays dH, dT1 and dPDot hold parameter j of a point at j * n + point.
    size_t n = 0;
    std::vector<double> H, dH, T1, dT1, L, dL, pDot, dPDot;

    // Everything is set to zero, so derivatives that are not asked for, and the caught term of
    // proximity detectors, read as 0.
    void resize(size_t points, int32_t P, int32_t detectedTraps) {
        n = points;
        const auto p = static_cast<size_t>(P);
        H.assign(n, 0.0);
        T1.assign(n, 0.0);
        pDot.assign(n, 0.0);
        dH.assign(p * n, 0.0);
        dT1.assign(p * n, 0.0);
        dPDot.assign(p * n, 0.0);
        L.assign(static_cast<size_t>(detectedTraps) * n, 0.0);
        dL.assign(static_cast<size_t>(detectedTraps) * p * n, 0.0);
    }
};

// What one chunk adds: I_i and its derivatives (before the cell area and
// the animal's shift are applied), and the sum of p.(x) with its derivatives.
struct SpatialLikelihood::ChunkSums {
    // Parameter j of animal i is at i * P + j in dI.
    std::vector<double> I, dI;
    double a = 0.0;
    double da[3] = {0.0, 0.0, 0.0};
};

// Needs trap and animal indices that lie within traps and captures.animals, since they are used
// unchecked, and at least one detection for each animal, since its centre is a mean over them.
SpatialLikelihood::SpatialLikelihood(const Traps& traps, const CaptureHistories& captures, const Mask& mask,
                                     Detector detector, DetectionFunction function)
    : mask_(mask), detector_(detector), function_(function), occasions_(captures.occasions) {
    // The traps that caught something come first, so that their L_k are
    // kept in the first rows of a block.
    std::vector<bool> caught(traps.size(), false);
    for (const Detection& d : captures.detections) caught[static_cast<size_t>(d.trap)] = true;
    // Maps a trap's index in traps to its row in trapX_. If traps 1 and 3 of 0 to 4 caught
    // something, the rows hold traps 1, 3, 0, 2, 4, position is {2, 0, 3, 1, 4} and detectedTraps_
    // is 2.
    std::vector<int32_t> position(traps.size(), -1);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < traps.size(); ++k) {
            if (caught[k] != (pass == 0)) continue;
            position[k] = static_cast<int32_t>(trapX_.size());
            trapX_.push_back(traps.x[k]);
            trapY_.push_back(traps.y[k]);
        }
        if (pass == 0) detectedTraps_ = static_cast<int32_t>(trapX_.size());
    }

    const size_t n = captures.animals.size();
    std::vector<std::map<int32_t, double>> counts(n);
    std::vector<int32_t> detections(n, 0);
    std::vector<std::vector<std::pair<int32_t, int32_t>>> histories(n);
    std::vector<double> sumX(n, 0.0), sumY(n, 0.0);
    for (const Detection& d : captures.detections) {
        const auto i = static_cast<size_t>(d.animal);
        // Keyed by row, not by the trap's original index, because the rows of L in a block follow
        // the reordered traps.
        counts[i][position[static_cast<size_t>(d.trap)]] += 1.0;
        detections[i] += 1;
        histories[i].emplace_back(d.occasion, d.trap);
        sumX[i] += traps.x[static_cast<size_t>(d.trap)];
        sumY[i] += traps.y[static_cast<size_t>(d.trap)];
    }
    const double S = static_cast<double>(occasions_);
    animals_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Animal& a = animals_[i];
        if (detector_ == Detector::Multi) {
            // An animal's log Pr(w | x) is alpha H + beta T1 + the sum of count * L over its
            // traps. Here an occasion without a capture gives exp(-H), and one with a capture in
            // trap k gives (1 - exp(-H)) h_k / H. With 5 occasions and 2 detections, alpha is -3
            // and beta is 2.
            a.alpha = -(S - detections[i]);
            a.beta = detections[i];
        } else {
            // Traps act independently here: g^c (1 - g)^(S - c) is (g / (1 - g))^c exp(-S h), so
            // all S occasions count in alpha and the odds g / (1 - g) go into L.
            a.alpha = -S;
            a.beta = 0.0;
        }
        for (const auto& [k, count] : counts[i]) {
            a.traps.push_back(k);
            a.counts.push_back(count);
        }
        // The reference is the mask point nearest to the mean position of the animal's detections,
        // the first one on a tie. Its term sets the scale of the animal's sum in sumsFor().
        const double cx = sumX[i] / detections[i];
        const double cy = sumY[i] / detections[i];
        double best = std::numeric_limits<double>::infinity();
        for (size_t m = 0; m < mask_.size(); ++m) {
            const double d2 = (mask_.x[m] - cx) * (mask_.x[m] - cx) + (mask_.y[m] - cy) * (mask_.y[m] - cy);
            if (d2 < best) {
                best = d2;
                a.reference = m;
            }
        }
    }

    // Pooled spread of the detections about each animal's centre, per coordinate, hence the 2. One
    // animal caught once at each of two traps 40 apart gives squares = 800 and degrees = 1, so
    // sqrt(800 / 2) = 20. Animals caught once add nothing to either sum; if there are no others
    // the spread is 0, which startingPoint() takes as unknown.
    double squares = 0.0, degrees = 0.0;
    for (const Detection& d : captures.detections) {
        const auto i = static_cast<size_t>(d.animal);
        const double dx = traps.x[static_cast<size_t>(d.trap)] - sumX[i] / detections[i];
        const double dy = traps.y[static_cast<size_t>(d.trap)] - sumY[i] / detections[i];
        squares += dx * dx + dy * dy;
    }
    for (size_t i = 0; i < n; ++i) degrees += detections[i] - 1;
    spread_ = degrees > 0.0 ? std::sqrt(squares / (2.0 * degrees)) : 0.0;

    // Histories are sorted first so that the order of the records does not make equal ones differ.
    // A history shared by two animals adds log 2!, about 0.693; one held by a single animal adds
    // 0.
    std::map<std::vector<std::pair<int32_t, int32_t>>, int32_t> same;
    for (auto& h : histories) {
        std::sort(h.begin(), h.end());
        same[h] += 1;
    }
    for (const auto& [h, count] : same) logHistoryFactorials_ += std::lgamma(count + 1.0);
}

// Fills b for mask points m0 up to but not including m1. The detection function is evaluated once
// per point and trap here, whatever the number of animals.
template <DetectionFunction F, Detector D>
void SpatialLikelihood::fillBlock(const DetectionParameters& p, size_t m0, size_t m1, bool gradient, Block& b) const {
    constexpr int32_t P = detectionParameterCount(F);
    const size_t n = m1 - m0;
    const size_t K = trapX_.size();
    const auto Kd = static_cast<size_t>(detectedTraps_);
    const double S = static_cast<double>(occasions_);
    b.resize(n, P, detectedTraps_);
    for (size_t q = 0; q < n; ++q) {
        const double px = mask_.x[m0 + q];
        const double py = mask_.y[m0 + q];
        double H = 0.0;
        double dH[3] = {0.0, 0.0, 0.0};
        for (size_t k = 0; k < K; ++k) {
            const double dx = px - trapX_[k];
            const double dy = py - trapY_[k];
            const DetectionValue v = detect<F>(p, dx * dx + dy * dy);
            const Hazard hz = hazard(v.g);
            const double h = hz.h;
            const double factor = v.g / (1.0 - v.g);  // dh = factor dLogG
            H += h;
            if (gradient) {
                for (int32_t j = 0; j < P; ++j) dH[j] += factor * v.dLogG[j];
            }
            // A trap that caught nothing adds to the total hazard H but is in no animal's history,
            // so it needs no L.
            if (k >= Kd) continue;
            double L = 0.0, coefficient = 0.0;  // dL = coefficient dLogG
            if constexpr (D == Detector::Multi) {
                // For small g, log h is built from logG, because g itself may underflow to 0 far
                // from the trap and log(h) would then be minus infinity.
                L = v.g < SMALL_G ? v.logG + hz.logRatio : std::log(h);
                // dL = dh / h = g dLogG / ((1 - g) h)
                coefficient = v.g < SMALL_G ? 1.0 / ((1.0 - v.g) * (1.0 + v.g * (0.5 + v.g / 3.0))) : factor / h;
            } else {
                L = v.logG + h;  // log(g / (1 - g))
                // The sum of dLogG from logG and g / (1 - g) dLogG from h, which is dLogG / (1 -
                // g).
                coefficient = 1.0 / (1.0 - v.g);
            }
            b.L[k * n + q] = L;
            if (gradient) {
                for (int32_t j = 0; j < P; ++j) b.dL[(k * P + j) * n + q] = coefficient * v.dLogG[j];
            }
        }
        b.H[q] = H;
        const double notCaught = std::exp(-S * H);
        // The chance of being caught at least once in S occasions: H = 0.1 and S = 5 give 1 -
        // exp(-0.5), about 0.393. Using expm1 keeps the digits that 1 - exp() loses when S * H is
        // tiny.
        b.pDot[q] = -std::expm1(-S * H);
        CaughtTerm t{0.0, 0.0};
        if constexpr (D == Detector::Multi) t = caughtTerm(H);
        b.T1[q] = t.value;
        if (gradient) {
            for (int32_t j = 0; j < P; ++j) {
                b.dH[j * n + q] = dH[j];
                b.dT1[j * n + q] = t.slope * dH[j];
                b.dPDot[j * n + q] = S * notCaught * dH[j];
            }
        }
    }
}

// Needs one shift per animal. The last chunk may hold fewer than CHUNK points.
template <DetectionFunction F, Detector D>
SpatialLikelihood::ChunkSums SpatialLikelihood::chunkSums(const DetectionParameters& p, int32_t chunk,
                                                          std::span<const double> shift, bool gradient) const {
    constexpr int32_t P = detectionParameterCount(F);
    const size_t m0 = static_cast<size_t>(chunk) * CHUNK;
    const size_t m1 = std::min(mask_.size(), m0 + CHUNK);
    Block b;
    fillBlock<F, D>(p, m0, m1, gradient, b);
    const size_t n = b.n;

    ChunkSums s;
    s.I.assign(animals_.size(), 0.0);
    s.dI.assign(animals_.size() * P, 0.0);
    for (size_t q = 0; q < n; ++q) s.a += b.pDot[q];
    if (gradient) {
        for (int32_t j = 0; j < P; ++j) {
            for (size_t q = 0; q < n; ++q) s.da[j] += b.dPDot[j * n + q];
        }
    }

    std::vector<double> w(n), dl(n);
    for (size_t i = 0; i < animals_.size(); ++i) {
        const Animal& a = animals_[i];
        // Until the exp() below, w holds logs: the animal's log Pr at each point less its shift.
        for (size_t q = 0; q < n; ++q) w[q] = a.alpha * b.H[q] + a.beta * b.T1[q] - shift[i];
        for (size_t t = 0; t < a.traps.size(); ++t) {
            const double* L = &b.L[static_cast<size_t>(a.traps[t]) * n];
            const double count = a.counts[t];
            for (size_t q = 0; q < n; ++q) w[q] += count * L[q];
        }
        double I = 0.0;
        for (size_t q = 0; q < n; ++q) {
            // A NaN fails this comparison and goes on into I, so a term that cannot be worked out
            // shows in the result instead of being dropped.
            w[q] = w[q] < NEGLIGIBLE_LOG_TERM ? 0.0 : std::exp(w[q]);
            I += w[q];
        }
        s.I[i] = I;
        if (!gradient) continue;
        for (int32_t j = 0; j < P; ++j) {
            for (size_t q = 0; q < n; ++q) dl[q] = a.alpha * b.dH[j * n + q] + a.beta * b.dT1[j * n + q];
            for (size_t t = 0; t < a.traps.size(); ++t) {
                const double* dL = &b.dL[(static_cast<size_t>(a.traps[t]) * P + j) * n];
                const double count = a.counts[t];
                for (size_t q = 0; q < n; ++q) dl[q] += count * dL[q];
            }
            double dI = 0.0;
            for (size_t q = 0; q < n; ++q) dI += w[q] * dl[q];
            s.dI[i * P + j] = dI;
        }
    }
    return s;
}

// The unshifted log Pr of the animal's history at its reference point, by the same sum as in
// chunkSums(). The block holds one point, so a trap's row number is also its index in L.
template <DetectionFunction F, Detector D>
double SpatialLikelihood::logPrAt(const DetectionParameters& p, const Animal& animal) const {
    Block b;
    fillBlock<F, D>(p, animal.reference, animal.reference + 1, false, b);
    double value = animal.alpha * b.H[0] + animal.beta * b.T1[0];
    for (size_t t = 0; t < animal.traps.size(); ++t)
        value += animal.counts[t] * b.L[static_cast<size_t>(animal.traps[t])];
    return value;
}

template <DetectionFunction F, Detector D>
LikelihoodSums SpatialLikelihood::sumsFor(std::span<const double> link, bool gradient, WorkerPool& pool) const {
    constexpr int32_t P = detectionParameterCount(F);
    const DetectionParameters p = DetectionParameters::fromLink(link.data(), P);
    // Each animal's terms are taken relative to their value at a mask point
    // near its detections, so that exp() neither underflows nor overflows
    // for animals caught many times.
    std::vector<double> shift(animals_.size());
    for (size_t i = 0; i < animals_.size(); ++i) {
        const double value = logPrAt<F, D>(p, animals_[i]);
        // If the log Pr is -900 at the reference and -902 beside it, exp() of either is 0, but
        // relative to the shift they are 1 and about 0.135. An infinite or NaN shift would spoil
        // the whole sum, so 0 takes its place.
        shift[i] = std::isfinite(value) ? value : 0.0;
    }
    // Rounded up, so that a remainder gets its own chunk: 10 points in chunks of 4 would take (10
    // + 3) / 4 = 3.
    const auto chunks = static_cast<int32_t>((mask_.size() + CHUNK - 1) / CHUNK);
    // The chunks share p and shift for reading only, and each returns its own sums, so they do not
    // write to common state.
    const std::vector<ChunkSums> parts =
        pool.map<ChunkSums>(chunks, [&](int32_t c) { return chunkSums<F, D>(p, c, shift, gradient); });

    LikelihoodSums out;
    // Without gradient, da, dLogI and sumDLogI keep their sizes but hold zeros, not derivatives.
    out.parameters = P;
    out.da.assign(P, 0.0);
    out.logI.assign(animals_.size(), 0.0);
    out.dLogI.assign(animals_.size() * P, 0.0);
    out.sumDLogI.assign(P, 0.0);
    std::vector<double> I(animals_.size(), 0.0), dI(animals_.size() * P, 0.0);
    double a = 0.0;
    for (const ChunkSums& part : parts) {
        a += part.a;
        for (int32_t j = 0; j < P; ++j) out.da[j] += part.da[j];
        for (size_t i = 0; i < I.size(); ++i) I[i] += part.I[i];
        if (gradient) {
            for (size_t k = 0; k < dI.size(); ++k) dI[k] += part.dI[k];
        }
    }
    const double A = mask_.cellArea;
    out.a = A * a;
    for (int32_t j = 0; j < P; ++j) out.da[j] *= A;
    const double logA = std::log(A);
    for (size_t i = 0; i < I.size(); ++i) {
        out.logI[i] = logA + shift[i] + std::log(I[i]);
        out.sumLogI += out.logI[i];
        for (int32_t j = 0; j < P && gradient; ++j) {
            out.dLogI[i * P + j] = dI[i * P + j] / I[i];
            out.sumDLogI[j] += out.dLogI[i * P + j];
        }
    }
    return out;
}

// The choice is made once per call, so that the loops over points and traps carry no test of the
// detector or function. Values other than the two named cases take the half-normal.
LikelihoodSums SpatialLikelihood::sums(std::span<const double> link, bool gradient, WorkerPool& pool) const {
    const bool multi = detector_ == Detector::Multi;
    switch (function_) {
        case DetectionFunction::HazardRate:
            return multi ? sumsFor<DetectionFunction::HazardRate, Detector::Multi>(link, gradient, pool)
                         : sumsFor<DetectionFunction::HazardRate, Detector::Proximity>(link, gradient, pool);
        case DetectionFunction::NegativeExponential:
            return multi ? sumsFor<DetectionFunction::NegativeExponential, Detector::Multi>(link, gradient, pool)
                         : sumsFor<DetectionFunction::NegativeExponential, Detector::Proximity>(link, gradient, pool);
        default:
            return multi ? sumsFor<DetectionFunction::HalfNormal, Detector::Multi>(link, gradient, pool)
                         : sumsFor<DetectionFunction::HalfNormal, Detector::Proximity>(link, gradient, pool);
    }
}

// One value per mask point, in the mask's order.
std::vector<double> SpatialLikelihood::detectedProbability(std::span<const double> link) const {
    return detectedProbability(link, mask_.x, mask_.y);
}

namespace {

// The same p.(x) as pDot in fillBlock(), at points that need not belong to the mask and without
// derivatives.
template <DetectionFunction F>
std::vector<double> detectedAt(const DetectionParameters& p, double S, std::span<const double> trapX,
                               std::span<const double> trapY, std::span<const double> x, std::span<const double> y) {
    std::vector<double> out(x.size());
    for (size_t m = 0; m < x.size(); ++m) {
        double H = 0.0;
        for (size_t k = 0; k < trapX.size(); ++k) {
            const double dx = x[m] - trapX[k];
            const double dy = y[m] - trapY[k];
            H += hazard(detect<F>(p, dx * dx + dy * dy).g).h;
        }
        out[m] = -std::expm1(-S * H);
    }
    return out;
}

}  // namespace

// The link values have to be detectionParameters() long, and y at least as long as x, whose size
// sets the number of points.
std::vector<double> SpatialLikelihood::detectedProbability(std::span<const double> link, std::span<const double> x,
                                                           std::span<const double> y) const {
    // p.(x) is the same for both detectors: 1 - exp(-S H(x)).
    const DetectionParameters p = DetectionParameters::fromLink(link.data(), detectionParameters());
    const double S = occasions_;
    switch (function_) {
        case DetectionFunction::HazardRate:
            return detectedAt<DetectionFunction::HazardRate>(p, S, trapX_, trapY_, x, y);
        case DetectionFunction::NegativeExponential:
            return detectedAt<DetectionFunction::NegativeExponential>(p, S, trapX_, trapY_, x, y);
        default: return detectedAt<DetectionFunction::HalfNormal>(p, S, trapX_, trapY_, x, y);
    }
}

}  // namespace ortolan
