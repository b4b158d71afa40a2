#include "engine/estimators/mtb/test.h"

#include <algorithm>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/numerics/chi_square_tail.h"

namespace ortolan {

namespace {

constexpr int32_t MAX_CELLS = 2 * MTB_MAX_PARAMETERS - 1;
constexpr float SMALL_EXPECTED = 1.0e-05f;
constexpr double SMALL_DIVISOR = 1.0e-06;
constexpr float POOLING_THRESHOLD = 2.0f;

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

void at(std::string& s, size_t col, const std::string& text) {
    s.resize(std::max(s.size(), col - 1), ' ');
    s += text;
}

struct Cells {
    int32_t count = 0;
    Array1<double, MAX_CELLS> O;
    Array1<double, MAX_CELLS> E;
    Array1<int32_t, MAX_CELLS> label;
};

// The cell table for cells first..last; returns the chi-square statistic.
// With `floor`, an expected value of 1.0E-05 or less divides as 1.0E-06.
double writeCellTable(ResultWriter& out, const Cells& cells, int32_t first, int32_t last, bool floor) {
    out.line("");
    out.line("");
    std::string h1, h2;
    at(h1, 1, "Cell");
    at(h1, 12, "Observed");
    at(h1, 25, "Expected");
    at(h1, 39, "Chi-square");
    at(h2, 4, "i");
    at(h2, 12, "Values");
    at(h2, 25, "Values");
    at(h2, 39, "Value");
    out.line(" " + h1);
    out.line(" " + h2);
    out.line(" " + dashes(50));
    double chi = 0.0;
    for (int32_t k = first; k <= last; ++k) {
        const double o = cells.O(k);
        const double e = cells.E(k);
        const double d = floor && !(e > SMALL_EXPECTED) ? SMALL_DIVISOR : e;
        const double contribution = (o - e) * (o - e) / d;
        chi += contribution;
        out.line(" " + fmtI(cells.label(k), 4) + std::string(5, ' ') + fmtF(o, 8, 1) + std::string(5, ' ') +
                 fmtF(e, 8, 1) + std::string(3, ' ') + fmtF(contribution, 11, 3));
    }
    out.line(" " + dashes(50));
    return chi;
}

// The total lines: the statistic, its degrees of freedom (at least 1) and
// its significance level, taken on the statistic rounded to 32 bits.
void writeTotal(ResultWriter& out, double chi, int32_t df) {
    const float level = chiSquareTail(static_cast<float>(chi), df);
    out.line(" " + std::string(9, ' ') + "Total Chi-square value = " + fmtF(chi, 11, 4) + std::string(5, ' ') +
             "Degrees of freedom = " + fmtI(df, 3));
    out.line("");
    out.line(" " + std::string(9, ' ') + "Signifigance level of above Chi-square = " + fmtF(level, 6, 4));
}

}  // namespace

void TEST_(const MtbWork& w, ResultWriter& out, const Title& title) {
    const int32_t t = w.IT;
    const double N = w.XN;

    Array1<double, MTB_MAX_PARAMETERS> eu, em;
    Array1<double, MTB_MAX_PARAMETERS + 1> eM;
    eu(1) = N * w.PAR(1);
    double r = N - eu(1);
    for (int32_t i = 2; i <= t; ++i) {
        eu(i) = r * w.PAR(i);
        r -= eu(i);
    }
    eM(1) = 0.0;
    for (int32_t i = 2; i <= t + 1; ++i) eM(i) = eM(i - 1) + eu(i - 1);
    for (int32_t i = 1; i <= t; ++i) em(i) = w.C(i) * eM(i);

    Cells cells;
    cells.count = 2 * t - 1;
    for (int32_t i = 2; i <= t; ++i) {
        cells.O(i - 1) = w.SM(i);
        cells.E(i - 1) = em(i);
        cells.label(i - 1) = i;
    }
    for (int32_t i = 1; i <= t; ++i) {
        cells.O(t - 1 + i) = w.SU(i);
        cells.E(t - 1 + i) = eu(i);
        cells.label(t - 1 + i) = i;
    }
    int32_t df = t - 3;

    out.page();
    out.line(" " + std::string(title.begin(), title.end()));
    out.line("");
    out.line(" Goodness-of-fit test for M(tb)");
    out.line("");
    out.line("  p(i)= Probability of first capture on occasion i");
    out.line("  c(i)= Probability of recapture on occasion i");
    out.line(" Eu(i)= Estimated expected value of u(i)");
    out.line(" Em(i)= Estimated expected value of m(i)");
    out.line(" EM(i)= Estimated expected value of M(i)");

    out.line("");
    out.line("");
    out.line("  i     p(i)     c(i)      Eu(i)      Em(i)      EM(i)");
    out.line(" " + dashes(53));
    for (int32_t i = 1; i <= t; ++i) {
        out.line(" " + fmtI(i, 2) + fmtF(w.PAR(i), 9, 5) + fmtF(w.C(i), 9, 5) + fmtF(eu(i), 11, 2) +
                 fmtF(em(i), 11, 2) + fmtF(eM(i), 11, 2));
    }

    const double chi = writeCellTable(out, cells, 1, cells.count, true);
    if (df < 1) {
        out.line("");
        out.line(" No degrees of freedom for the test, no test possible");
        return;
    }
    writeTotal(out, chi, df);
    out.line("");
    out.line("");
    out.line(" The program has limited capability for pooling.  The user should");
    out.line(" judge the necessity for pooling and, if necessary, do pooling by hand.");
    if (df == 1) return;

    const int32_t last = cells.count;
    int32_t L = 0;
    double sum = 0.0;
    for (int32_t k = 1; k <= last; ++k) {
        sum += cells.E(k);
        if (sum > POOLING_THRESHOLD) {
            L = k;
            break;
        }
    }
    if (L == 0) return;
    int32_t U = 0;
    sum = 0.0;
    for (int32_t k = last; k >= 1; --k) {
        sum += cells.E(k);
        if (sum > POOLING_THRESHOLD) {
            U = k;
            break;
        }
    }
    if (U == 0) return;
    if (L == 1 && U == last) return;
    df = df - (L - 1) - (last - U);
    if (df <= 0) {
        out.line("");
        out.line(" There is a need for some pooling to acheive a reliable Chi-square test.");
        out.line(" However, the pooling algorithm built into this program would result in no degrees of freedomleft.");
        out.line(" Therefore pooling is left to the user.");
        return;
    }
    for (int32_t k = 1; k <= L - 1; ++k) {
        cells.O(L) += cells.O(k);
        cells.E(L) += cells.E(k);
    }
    for (int32_t k = U + 1; k <= last; ++k) {
        cells.O(U) += cells.O(k);
        cells.E(U) += cells.E(k);
    }
    out.line("");
    out.line("-Goodness of fit testing with some pooling");
    const double pooled = writeCellTable(out, cells, L, U, false);
    writeTotal(out, pooled, df);
}

}  // namespace ortolan
