/*
 * Turns the fitted parameters into expected counts by walking through the occasions, then compares
 * them with the observed u(i) and m(i) in a chi-square. One list of cells serves the full test
 * first and then, with its sparse ends folded inwards, a second one. XN, PAR and C in the work
 * record must already be final and agree with each other, since C is not worked out again here.
 */
#include "engine/estimators/mtb/goodness_of_fit.h"

#include "engine/numerics/chi_square_tail.h"

namespace ortolan {

namespace {

constexpr float SMALL_EXPECTED = 1.0e-05f;
constexpr double SMALL_DIVISOR = 1.0e-06;
constexpr float POOLING_THRESHOLD = 2.0f;

using Cell = MtbChiSquare::Cell;

// The statistic over `cells`; with `floor`, an expected value of 1.0E-05 or
// less divides as 1.0E-06.
MtbChiSquare chiSquare(std::vector<Cell> cells, int32_t df, bool floor) {
    MtbChiSquare test;
    for (Cell& c : cells) {
        const double d = floor && !(c.expected > SMALL_EXPECTED) ? SMALL_DIVISOR : c.expected;
        c.contribution = (c.observed - c.expected) * (c.observed - c.expected) / d;
        test.chiSquare += c.contribution;
    }
    test.cells = std::move(cells);
    test.df = df;
    // Below one degree of freedom, as with t = 3, the level keeps its default.
    if (df >= 1) test.level = chiSquareTail(static_cast<float>(test.chiSquare), df);
    return test;
}

}  // namespace

MtbGoodnessOfFit goodnessOfFit(const MtbWork& w) {
    const int32_t t = w.IT;
    const double N = w.XN;
    MtbGoodnessOfFit g;

    std::vector<double> eu(static_cast<size_t>(t)), eM(static_cast<size_t>(t) + 1);
    double r = N;
    for (int32_t i = 1; i <= t; ++i) {
        // With N = 100, p(1) = 0.2 and p(2) = 0.5, Eu is 20 and then 80 * 0.5 = 40.
        eu[i - 1] = (i == 1 ? N : r) * w.PAR(i);
        r = (i == 1 ? N : r) - eu[i - 1];
    }
    eM[0] = 0.0;
    for (int32_t i = 2; i <= t + 1; ++i) eM[i - 1] = eM[i - 2] + eu[i - 2];
    for (int32_t i = 1; i <= t; ++i) g.rows.push_back({w.PAR(i), w.C(i), eu[i - 1], w.C(i) * eM[i - 1], eM[i - 1]});

    std::vector<Cell> cells;
    for (int32_t i = 2; i <= t; ++i) cells.push_back({i, w.SM(i), g.rows[i - 1].Em, 0.0});
    for (int32_t i = 1; i <= t; ++i) cells.push_back({i, w.SU(i), eu[i - 1], 0.0});
    int32_t df = t - 3;
    // The cells go in by copy, so the pooling below can change them while g.test keeps the
    // unpooled ones.
    g.test = chiSquare(cells, df, true);
    if (df < 1) return g;
    // From here on g.pooling is set ahead of each test, so an early return already carries its
    // reason.
    g.pooling = MtbGoodnessOfFit::Pooling::oneDegree;
    if (df == 1) return g;

    // L and U: the cells where the expected values summed from the first and
    // from the last cell first exceed 2.
    const auto last = static_cast<int32_t>(cells.size());
    g.pooling = MtbGoodnessOfFit::Pooling::endsNotSparse;
    int32_t L = 0;
    double sum = 0.0;
    for (int32_t k = 1; k <= last; ++k) {
        sum += cells[k - 1].expected;
        // Expected values 0.5, 1.0 and 0.8 reach 2.3 at the third cell, giving L = 3.
        if (sum > POOLING_THRESHOLD) {
            L = k;
            break;
        }
    }
    if (L == 0) return g;
    int32_t U = 0;
    sum = 0.0;
    for (int32_t k = last; k >= 1; --k) {
        sum += cells[k - 1].expected;
        if (sum > POOLING_THRESHOLD) {
            U = k;
            break;
        }
    }
    if (U == 0) return g;
    g.pooling = MtbGoodnessOfFit::Pooling::notNeeded;
    if (L == 1 && U == last) return g;
    // Each folded cell costs one degree. If L >= U, at least 2t - 2 come off t - 3, so the return
    // below leaves only L < U and no cell is folded twice.
    df = df - (L - 1) - (last - U);
    g.pooling = MtbGoodnessOfFit::Pooling::noDegreesLeft;
    if (df <= 0) return g;

    for (int32_t k = 1; k <= L - 1; ++k) {
        cells[L - 1].observed += cells[k - 1].observed;
        cells[L - 1].expected += cells[k - 1].expected;
    }
    for (int32_t k = U + 1; k <= last; ++k) {
        cells[U - 1].observed += cells[k - 1].observed;
        cells[U - 1].expected += cells[k - 1].expected;
    }
    g.pooling = MtbGoodnessOfFit::Pooling::pooled;
    g.pooled = chiSquare(std::vector<Cell>(cells.begin() + (L - 1), cells.begin() + U), df, false);
    return g;
}

}  // namespace ortolan
