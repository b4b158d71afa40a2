/*
 * Generates artificial capture histories by comparing one uniform per animal and occasion with a
 * product of three probabilities, and predicts how many uniforms that takes. The prediction
 * mirrors the generator's loops, so a change in when the generator draws has to be made in both
 * places. Both find an animal's records through the same cumulative group lookup.
 */
#include "engine/simulation/xgen.h"

#include <array>
#include <string>

#include "engine/core/fortran_format.h"
#include "engine/simulation/capture_matrix.h"
#include "engine/simulation/rbeta.h"

namespace ortolan {

namespace {

// The group of animal i: the first g with NS(1) + ... + NS(g) >= i. The
// group sizes add up to N (the structure cards are checked), so every
// animal 1..N has one; a group of 0 animals takes none.
int32_t groupOf(int32_t i, int32_t groups, const Array1<int32_t, SIM_MAX_GROUPS>& NS) {
    // With group sizes 3, 0, 2, animal 4 passes the running sums 3 and 3 and stops at 5, in group
    // 3.
    int64_t upto = 0;
    for (int32_t g = 1; g <= groups; ++g) {
        upto += NS(g);
        if (i <= upto) return g;
    }
    return groups;
}

}  // namespace

std::optional<uint64_t> drawsPerDataSet(const SimulationStructure& sc) {
    uint64_t total = 0;
    bool fixed = true;
    const auto add = [&](const BetaRecord& record, uint64_t times) {
        const std::optional<uint64_t> draws = fixedDraws(record);
        if (!draws)
            fixed = false;
        else
            total += *draws * times;
    };
    const auto t = static_cast<uint64_t>(sc.t);
    if (!sc.AVARY) {
        for (int32_t j = 1; j <= sc.t; ++j) add(sc.TPAR(j), 1);
    }
    for (int32_t i = 1; i <= sc.N; ++i) {
        const std::optional<uint64_t> behaviour = fixedDraws(sc.BPAR(groupOf(i, sc.NBG, sc.NB)));
        // An empty optional also differs from 0, so this one test rejects both a varying number of
        // draws and a fixed number above 0.
        if (behaviour != uint64_t{0}) return std::nullopt;
        add(sc.HPAR(groupOf(i, sc.NHG, sc.NH)), sc.TVARY ? t : 1);
        if (sc.AVARY) {
            for (int32_t j = 1; j <= sc.t; ++j) add(sc.TPAR(j), 1);
        }
        // With 400 animals, 7 occasions and records that draw nothing, the total is 400 x 7 =
        // 2800.
        total += t;  // the uniform of each occasion
    }
    if (!fixed) return std::nullopt;
    return total;
}

int32_t XGEN(const SimulationStructure& sc, RANDOM& random, CaptureStore& store, int32_t& MODSEL, ResultWriter& out) {
    // The sizes come from the store while drawsPerDataSet takes them from sc, so its count holds
    // only while the two agree.
    const int32_t N = store.NANIM;
    const int32_t t = store.NOCC;
    int32_t unfound = 0;
    const auto draw = [&](const BetaRecord& record) {
        const BetaVariate v = RBETA(record, random);
        if (!v.found) ++unfound;
        return v.value;
    };

    store.CAPRD = true;
    store.XMAX = 1.0f;
    store.YMAX = 1.0f;
    MODSEL = 0;

    std::array<float, SIM_MAX_OCCASIONS + 1> TIMEP{};
    if (!sc.AVARY) {
        for (int32_t j = 1; j <= t; ++j) TIMEP[j] = draw(sc.TPAR(j));
    }
    for (int32_t i = 1; i <= N; ++i) {
        const BetaRecord& het = sc.HPAR(groupOf(i, sc.NHG, sc.NH));
        const BetaRecord& beh = sc.BPAR(groupOf(i, sc.NBG, sc.NB));
        float HETP = 0.0f;
        if (!sc.TVARY) HETP = draw(het);
        float BEHP = 1.0f;
        for (int32_t j = 1; j <= t; ++j) {
            // Cells run animal by animal: with t = 7, animal 2 on occasion 3 is cell 7 + 3 = 10.
            const int32_t k = (i - 1) * t + j;
            store.XCAP(k) = 0.0f;
            store.YCAP(k) = 0.0f;
            if (sc.TVARY) HETP = draw(het);
            if (sc.AVARY) TIMEP[j] = draw(sc.TPAR(j));
            // Drawn for every cell, even when the product is 0, and after the cell's beta draws;
            // moving it would change the data set a seed gives.
            const double u = random();
            const double P = static_cast<double>(HETP) * static_cast<double>(BEHP) * static_cast<double>(TIMEP[j]);
            // A factor that is not a number makes this comparison false, so the animal counts as
            // not caught.
            if (u <= P) {
                // BEHP equal to 1 marks an animal not yet caught, so without TVARY the first
                // capture replaces it and later ones keep the drawn value. The new value acts from
                // the next occasion on, since P is already formed.
                if (sc.TVARY || BEHP == 1.0f) BEHP = draw(beh);
                store.XCAP(k) = 1.0f;
                store.YCAP(k) = 1.0f;
            }
        }
    }
    if (unfound > 0) {
        out.line("");
        out.line(" **  Warning  ** " + fmtI(unfound, 6) + " beta variates of this data set were not found in " +
                 std::to_string(JOHNK_TRIALS) + " trials; they are not numbers.");
    }
    if (sc.XMPRT) printCaptureMatrix(store, out);
    return unfound;
}

}  // namespace ortolan
