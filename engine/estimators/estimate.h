#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/findet.h"
#include "engine/estimators/estimate_details.h"
#include "engine/likelihood/profile_curve.h"

namespace ortolan {

// What an estimator found, as a value: the estimate, its standard error, its
// intervals and the details of its method. Each estimator computes one, a
// writer lays out its listing block from it, and the results document, the
// report and the R package read the same value. "No estimate" and "bound not
// found" are states of the value; the printed texts for them (0, -1, M(t+1))
// are chosen by the writers, and the numbers handed on to the callers of the
// estimator contract by carryOver below.

// How one bound of an interval came out.
enum class BoundState : uint8_t {
    notComputed,  // the estimator did not work out this interval
    found,
    notFound,  // looked for and not found: a profile bound the root finder
               // could not bracket, or an M(tb) search that ended early
};

// The number printed and handed on for a bound that was not found.
inline constexpr int32_t BOUND_NOT_FOUND = -1;

struct Bound {
    BoundState state = BoundState::notComputed;
    int32_t value = 0;  // when found: the bound, the integer part of the interval's end

    static constexpr Bound at(int32_t v) { return {BoundState::found, v}; }
    static constexpr Bound missing() { return {BoundState::notFound, 0}; }
    constexpr bool found() const { return state == BoundState::found; }
    constexpr std::optional<int32_t> get() const { return found() ? std::optional<int32_t>(value) : std::nullopt; }
    // The listing's number for the bound: the value, -1 when not found, and
    // `whenNotComputed` when the interval was not worked out.
    constexpr int32_t shown(int32_t whenNotComputed) const {
        switch (state) {
            case BoundState::found: return value;
            case BoundState::notFound: return BOUND_NOT_FOUND;
            case BoundState::notComputed: break;
        }
        return whenNotComputed;
    }
};

struct Interval {
    Bound lower;
    Bound upper;

    static constexpr Interval between(int32_t lo, int32_t hi) { return {Bound::at(lo), Bound::at(hi)}; }
    constexpr bool computed() const {
        return lower.state != BoundState::notComputed || upper.state != BoundState::notComputed;
    }
};

// Estimator codes by number, as FINDET numbers them.
enum EstimatorCode : int32_t {
    CODE_NULL = 1,
    CODE_JACK,
    CODE_ZIPP,
    CODE_REMO,
    CODE_DARR,
    CODE_MTH,
    CODE_MTB,
    CODE_MTC,
    CODE_MHC,
    CODE_MBH,
};

struct Estimate {
    // An empty estimate of the estimator of code `number` (1..10).
    explicit Estimate(int32_t number);

    int32_t number;          // the estimator's code number, 1..10
    std::string_view code;   // "null", "jack", ... (ESTIMATOR_DESCRIPTIONS)
    std::string_view model;  // "M(o)", "M(h)", ...
    std::string_view name;   // "Null M(o)", "Darroch M(t)", ...
    // N-hat, a whole number held in a real; none when the estimator gave no
    // estimate (or an estimate of 0, which callers take as none).
    std::optional<float> nhat;
    std::optional<float> se;  // its standard error, when worked out
    Interval lognormal;       // the log-normal 95 percent interval
    Interval profile;         // the profile likelihood interval
    // The likelihood estimators' profile of their support over N, covering the
    // profile interval with a margin (traceProfile); empty for the others, and
    // when not asked for (EstimatorContext::profileCurves).
    std::vector<ProfilePoint> profileCurve;
    // What the estimator has to say about the data or its fit, in the words of
    // its listing ("No recaptures.").
    std::vector<std::string> notes;
    EstimateDetails details;  // what the estimator's own method adds

    // The interval the callers hold as their bounds (carryOver).
    const Interval& handedOn() const;
};

// N-hat as an Estimate holds it: none for 0, which callers take as "no
// estimate".
constexpr std::optional<float> estimateOf(float nhat) {
    return nhat == 0.0f ? std::nullopt : std::optional<float>(nhat);
}

// The four results of the estimator contract as a caller holds them from
// one call to the next. N-hat is 0 for "no estimate".
struct HeldResults {
    float NHAT = 0.0f;
    float SE = 0.0f;
    int32_t LOWER = 0;
    int32_t UPPER = 0;
};

// The carry-over rule of every caller of the estimators (the
// population-estimate task, the density task per grid, the simulation per
// replicate): N-hat is always replaced (0 for no estimate), and so is SE (0
// when the estimate has none), except after M(tb), which rejects data
// without touching its results; a bound that the estimate does not set keeps
// the value held before it. A bound not found is handed on as -1. Zippin's
// estimator clears all four results before it starts, so after it the bounds
// are 0 where it computed none.
HeldResults carryOver(const HeldResults& held, const Estimate& estimate);

}  // namespace ortolan
