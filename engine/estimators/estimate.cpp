#include "engine/estimators/estimate.h"

namespace ortolan {

namespace {

// A bound handed on: found or not found, the estimator set it; otherwise
// the caller keeps what it held.
int32_t handOn(Bound bound, int32_t held) { return bound.shown(held); }

}  // namespace

Estimate::Estimate(int32_t number_)
    : number(number_), code(describe(number_).code), model(describe(number_).model), name(describe(number_).name) {}

const Interval& Estimate::handedOn() const { return describe(number).handsOnProfile ? profile : lognormal; }

HeldResults carryOver(const HeldResults& held, const Estimate& estimate) {
    HeldResults next = held;
    if (estimate.number == CODE_ZIPP) next = HeldResults{};
    next.NHAT = estimate.nhat.value_or(0.0f);
    if (estimate.se) {
        next.SE = *estimate.se;
    } else if (estimate.number != CODE_MTB) {
        next.SE = 0.0f;
    }
    const Interval& bounds = estimate.handedOn();
    next.LOWER = handOn(bounds.lower, next.LOWER);
    next.UPPER = handOn(bounds.upper, next.UPPER);
    return next;
}

}  // namespace ortolan
