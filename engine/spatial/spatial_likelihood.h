#pragma once

// The sums over animals and mask points that the likelihoods of spatially
// explicit capture-recapture are made of (Borchers and Efford 2008), for
// the multi-catch and proximity detectors. For an animal whose activity
// centre is at x, with H(x) = sum over traps k of h_k(x), h_k = -log(1 - g(d_k)):
//
//   multi      Pr(w | x) = prod over occasions: exp(-H) when not caught,
//              (1 - exp(-H)) h_k / H when caught in trap k;
//   proximity  Pr(w | x) = prod over occasions and traps of g_k or 1 - g_k;
//
// and in both the chance of being caught at least once in S occasions is
// p.(x) = 1 - exp(-S H(x)). With the mask's cell area A, the sums are the
// effective sampling area a = A sum p.(x) and, for each animal,
// I_i = A sum Pr(w_i | x), with their derivatives by the link-scale
// detection parameters. All in double.
//
// The sums run over fixed chunks of mask points on the workers of a pool,
// and the chunks' sums are added in chunk order, so that every number of
// workers gives the same bits.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/worker_pool.h"
#include "engine/spatial/detection_function.h"
#include "engine/spatial/mask.h"
#include "engine/spatial/spatial_data.h"

namespace ortolan {

struct LikelihoodSums {
    int32_t parameters = 0;        // detection parameters (2 or 3)
    double a = 0.0;                // effective sampling area, ha
    std::vector<double> da;        // by detection parameter
    std::vector<double> logI;      // by animal: log I_i (I_i in ha)
    std::vector<double> dLogI;     // animal i, parameter j at i * parameters + j
    double sumLogI = 0.0;          // sum over animals of log I_i
    std::vector<double> sumDLogI;  // its derivative by detection parameter
};

class SpatialLikelihood {
public:
    // Mask points per chunk: a chunk's work is done on one worker.
    static constexpr int32_t CHUNK = 32;

    SpatialLikelihood(const Traps& traps, const CaptureHistories& captures, const Mask& mask, Detector detector,
                      DetectionFunction function);

    int32_t detectionParameters() const { return detectionParameterCount(function_); }
    int32_t animals() const { return static_cast<int32_t>(animals_.size()); }
    int32_t occasions() const { return occasions_; }
    const Mask& mask() const { return mask_; }
    Detector detector() const { return detector_; }
    DetectionFunction function() const { return function_; }

    // The sums at the link-scale detection parameters (logit g0, log sigma,
    // and log z for hazard rate); derivatives only when `gradient`.
    LikelihoodSums sums(std::span<const double> link, bool gradient, WorkerPool& pool) const;

    // p.(x) at each mask point, and at the points (x[m], y[m]).
    std::vector<double> detectedProbability(std::span<const double> link) const;
    std::vector<double> detectedProbability(std::span<const double> link, std::span<const double> x,
                                            std::span<const double> y) const;

    // The root pooled spatial variance of the detections: the spread of each
    // animal's detections about their centre, sqrt(sum of squared distances /
    // (2 sum (n_i - 1))); 0 when no animal was caught twice.
    double spread() const { return spread_; }
    std::span<const double> trapX() const { return trapX_; }
    std::span<const double> trapY() const { return trapY_; }

    // The sum over the distinct capture histories w of log(n_w!), n_w the
    // number of animals that share history w.
    double logHistoryFactorials() const { return logHistoryFactorials_; }

private:
    // One animal as its terms of log Pr(w | x) =
    //   alpha H(x) + beta log((1 - exp(-H)) / H) + sum over its traps of n_k L_k(x),
    // L_k = log h_k (multi) or logit g_k (proximity).
    struct Animal {
        double alpha = 0.0, beta = 0.0;
        std::vector<int32_t> traps;  // indices into the detected traps
        std::vector<double> counts;  // n_k: its detections in each
        size_t reference = 0;        // a mask point near its detections
    };
    struct Block;
    struct ChunkSums;

    template <DetectionFunction F, Detector D>
    void fillBlock(const DetectionParameters& p, size_t m0, size_t m1, bool gradient, Block& b) const;
    template <DetectionFunction F, Detector D>
    ChunkSums chunkSums(const DetectionParameters& p, int32_t chunk, std::span<const double> shift,
                        bool gradient) const;
    template <DetectionFunction F, Detector D>
    LikelihoodSums sumsFor(std::span<const double> link, bool gradient, WorkerPool& pool) const;
    template <DetectionFunction F, Detector D>
    double logPrAt(const DetectionParameters& p, const Animal& animal) const;

    Mask mask_;
    Detector detector_;
    DetectionFunction function_;
    int32_t occasions_;
    // Trap coordinates, the traps that caught some animal first.
    std::vector<double> trapX_, trapY_;
    int32_t detectedTraps_ = 0;
    std::vector<Animal> animals_;
    double logHistoryFactorials_ = 0.0;
    double spread_ = 0.0;
};

}  // namespace ortolan
