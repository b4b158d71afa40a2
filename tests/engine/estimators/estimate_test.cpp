#include "engine/estimators/estimate.h"

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// What a caller held before the call: values no estimator hands on.
constexpr HeldResults HELD{55.0f, 5.5f, 44, 66};

Estimate estimate(int32_t code, std::optional<float> nhat, std::optional<float> se, Interval lognormal,
                  Interval profile) {
    Estimate e(code);
    e.nhat = nhat;
    e.se = se;
    e.lognormal = lognormal;
    e.profile = profile;
    return e;
}

// The carry-over rule, case by case: N-hat is always replaced (0 for no
// estimate), and so is SE (0 for none) but after M(tb); a bound that the
// estimate does not set keeps what was held; a bound not found is -1; the likelihood estimators and M(tb) hand
// on their profile interval, the others their log-normal interval; Zippin's
// estimator clears everything first.
TEST(CarryOver, EachResultByItsState) {
    const Interval none;
    const Interval lognormal = Interval::between(41, 60);
    const Interval profile = Interval::between(40, 58);
    const Interval openAbove{Bound::at(40), Bound::missing()};
    const Interval searchFailed{Bound::missing(), Bound::missing()};
    const struct {
        const char* what;
        Estimate e;
        HeldResults expected;
    } cases[] = {
        {"M(o) estimate", estimate(CODE_NULL, 46.0f, 4.5f, lognormal, profile), {46.0f, 4.5f, 40, 58}},
        {"M(t) upper bound not found", estimate(CODE_DARR, 46.0f, 4.5f, lognormal, openAbove), {46.0f, 4.5f, 40, -1}},
        {"M(tb) search failed", estimate(CODE_MTB, 12.0f, 3.0f, lognormal, searchFailed), {12.0f, 3.0f, -1, -1}},
        {"M(o) no estimate", estimate(CODE_NULL, std::nullopt, std::nullopt, none, none), {0.0f, 0.0f, 44, 66}},
        {"M(th) no estimate",
         estimate(CODE_MTH, std::nullopt, std::nullopt, Interval::between(30, 30), none),
         {0.0f, 0.0f, 30, 30}},
        {"M(tb) data rejected", estimate(CODE_MTB, std::nullopt, std::nullopt, none, none), {0.0f, 5.5f, 44, 66}},
        {"jackknife estimate", estimate(CODE_JACK, 46.0f, 4.5f, lognormal, none), {46.0f, 4.5f, 41, 60}},
        {"jackknife of one animal", estimate(CODE_JACK, 1.0f, 1.0f, none, none), {1.0f, 1.0f, 44, 66}},
        {"Pollock and Otto", estimate(CODE_MBH, 65.0f, 7.7f, lognormal, none), {65.0f, 7.7f, 41, 60}},
        {"Zippin no estimate", estimate(CODE_ZIPP, std::nullopt, std::nullopt, none, none), {0.0f, 0.0f, 0, 0}},
        {"Zippin estimate", estimate(CODE_ZIPP, 46.0f, 4.5f, lognormal, profile), {46.0f, 4.5f, 40, 58}},
    };
    for (const auto& c : cases) {
        const HeldResults r = carryOver(HELD, c.e);
        EXPECT_EQ(r.NHAT, c.expected.NHAT) << c.what;
        EXPECT_EQ(r.SE, c.expected.SE) << c.what;
        EXPECT_EQ(r.LOWER, c.expected.LOWER) << c.what;
        EXPECT_EQ(r.UPPER, c.expected.UPPER) << c.what;
    }
}

TEST(Estimate, NamesItsEstimatorAndTakesZeroAsNoEstimate) {
    const Estimate e(CODE_MTB);
    EXPECT_EQ(e.code, "mtb-");
    EXPECT_EQ(e.model, "M(tb)");
    EXPECT_EQ(Estimate(CODE_MBH).model, "M(bh)");
    EXPECT_FALSE(e.nhat);
    EXPECT_FALSE(e.lognormal.computed());
    EXPECT_FALSE(estimateOf(0.0f));
    EXPECT_FALSE(estimateOf(-0.0f));
    EXPECT_EQ(estimateOf(46.0f), 46.0f);
    EXPECT_EQ(Bound::missing().shown(7), BOUND_NOT_FOUND);
    EXPECT_EQ(Bound().shown(7), 7);
    EXPECT_EQ(Bound::at(3).shown(7), 3);
}

}  // namespace
}  // namespace ortolan
