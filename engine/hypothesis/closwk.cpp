#include "engine/hypothesis/closwk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/fortran_format.h"
#include "engine/numerics/ndtr.h"

namespace ortolan {

namespace {

constexpr float kCaught = 0.1f;
constexpr float kNoClass = 6.0f;     // z when no frequency class is occupied
constexpr int32_t kTableClass = 10;  // classes of at least this many animals get a table row

void writeHeader(ResultWriter& out, const Title& DATLBL) {
    out.line("");
    out.line(" Test for closure procedure.  See this section of the Monograph for details.");
    out.line(" " + std::string(DATLBL.begin(), DATLBL.end()));
    out.line("");
    out.line("");
}

// SD(f): the sum of the spans, last capture minus first (positions in the
// list), of the animals caught f times.
std::array<int32_t, MAX_OCCASIONS + 1> spansByFrequency(const CaptureStore& store, const OccasionList& list,
                                                        int32_t t) {
    std::array<int32_t, MAX_OCCASIONS + 1> SD{};
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        int32_t first = 0, last = 0, F = 0;
        // Spans count positions in the list, not occasion numbers: with the list 2, 5, 9 an animal
        // caught on 2 and 9 has first = 1, last = 3 and span 2. An entry outside 1..NOCC is
        // skipped but still takes up its position.
        for (int32_t j = 1; j <= t; ++j) {
            const int32_t occasion = list.OCCLST(j);
            if (occasion < 1 || occasion > store.NOCC) continue;
            if (store.x(k, occasion) > kCaught && store.y(k, occasion) > kCaught) {
                if (F == 0) first = j;
                last = j;
                ++F;
            }
        }
        if (F > 0) SD[F] += last - first;
    }
    return SD;
}

// The overall result and, for the classes of at least 10 animals, the table
// by frequency of capture.
void writeClosureResult(ResultWriter& out, const ClosureTest& test) {
    const std::string indent(15, ' ');
    out.line(indent + "Overall test results --");
    out.line(indent + "z-value" + std::string(29, ' ') + fmtF(test.z, 10, 3));
    out.line(indent + "Probability of a smaller value" + std::string(6, ' ') + fmtF(test.probability, 10, 5));
    if (test.rows.empty()) return;

    out.line("");
    out.line("");
    out.line(indent + "Test of closure by frequency of capture.");
    out.line(indent + "(Frequencies less than 10 are not computed.)");
    out.line("");
    out.line(indent + "Number of captures  z-value  Probability");
    out.line(indent + std::string(40, '-'));
    out.line("");
    for (const ClosureRow& row : test.rows) {
        out.line(std::string(22, ' ') + fmtI(row.captures, 2) + std::string(8, ' ') + fmtF(row.z, 10, 3) + "  " +
                 fmtF(row.probability, 11, 5));
    }
}

// The z of each class of at least 10 animals.
std::vector<ClosureRow> classRows(const Stats& s, const std::array<int32_t, MAX_OCCASIONS + 1>& SD, int32_t T) {
    std::vector<ClosureRow> rows;
    for (int32_t f = 2; f <= T - 1; ++f) {
        const int32_t ff = s.FK(f);
        if (ff < kTableClass) continue;
        const float mean = static_cast<float>(ff * (T + 1) * (f - 1)) / static_cast<float>(f + 1);
        const float variance =
            static_cast<float>(2 * ff * (T - f) * (f - 1) * (T + 1)) / static_cast<float>((f + 1) * (f + 1) * (f + 2));
        ClosureRow row;
        row.captures = f;
        row.animals = ff;
        row.spanSum = SD[f];
        row.z = (static_cast<float>(SD[f]) - mean) / std::sqrt(variance);
        NDTR(row.z, row.probability);
        rows.push_back(row);
    }
    return rows;
}

// The test of the selected occasions, computed whether or not it is printed.
ClosureTest closureTest(const HypothesisContext& ctx, const OccasionList& list) {
    const Stats& s = ctx.stats;
    const int32_t T = std::clamp(s.ITT, 0, MAX_OCCASIONS);
    ClosureTest test;
    test.occasions = T;
    if (s.BIGM(T + 1) == 0) {
        test.noAnimals = true;
        return test;
    }
    const std::array<int32_t, MAX_OCCASIONS + 1> SD = spansByFrequency(ctx.captures, list, std::min(T, list.NSEL));
    float A = 0.0f, B = 0.0f;
    for (int32_t f = 2; f <= T - 1; ++f) {
        const int32_t ff = s.FK(f);
        if (ff <= 0) continue;
        const float expected = static_cast<float>((T + 1) * (f - 1)) / static_cast<float>(f + 1);
        A = A + static_cast<float>(SD[f]) / static_cast<float>(ff) - expected;
        B = B + static_cast<float>((T - f) * (f - 1) * (T + 1)) / static_cast<float>(ff * (f + 2) * (f + 1) * (f + 1));
    }
    test.z = B > 0.0f ? A / std::sqrt(2.0f * B) : kNoClass;
    NDTR(test.z, test.probability);
    test.rows = classRows(s, SD, T);
    return test;
}

// The listing block: the heading and the results while PRINT; that no
// animals were caught whatever PRINT says.
void writeClosureTest(ResultWriter& out, const Title& DATLBL, const ClosureTest& test, bool print) {
    if (print) {
        out.page();
        writeHeader(out, DATLBL);
    }
    if (test.noAnimals) {
        out.line("");
        out.line("");
        out.line("");
        out.line(" No animals were captured.  Analysis stopped.");
        return;
    }
    if (print) writeClosureResult(out, test);
}

}  // namespace

ClosureTest CLOSWK(HypothesisContext& ctx, const OccasionList& list) {
    const ClosureTest test = closureTest(ctx, list);
    if (!test.noAnimals) ctx.TSTPRB[0] = test.probability;
    writeClosureTest(ctx.out, ctx.captures.DATLBL, test, ctx.io.PRINT);
    return test;
}

}  // namespace ortolan
