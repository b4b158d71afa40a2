#include "engine/simulation/task_card.h"

#include <array>
#include <string_view>

#include "engine/core/conversions.h"
#include "engine/core/errprt.h"
#include "engine/core/estimator_descriptions.h"
#include "engine/core/fvalue.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"
#include "engine/data/capture_store.h"

namespace ortolan {

namespace {

constexpr float kDefaultPopulation = 400.0f;
constexpr float kDefaultOccasions = 7.0f;
constexpr float kDefaultReplications = 50.0f;
constexpr float kDefaultSeed = 1234567.0f;
// The seed is read, as every value of a card, through a 32-bit real, which
// holds whole numbers exactly only up to 2^24 and rounds larger ones (to
// multiples of 128 near 2^31). The generator takes seeds 1 .. 2^31 - 2; the
// largest of them a 32-bit real holds is 2^31 - 128.
constexpr int32_t kLargestSeed = 2147483520;

bool onCard(const Session& s, std::string_view key) { return MINDEX(s.CARD.view(), 1, Card::WIDTH, key) != 0; }

int32_t integerValue(Session& s, std::string_view key, float fallback) {
    std::array<char, 80> text;
    text.fill(' ');
    return truncateToInt(FVALUE(s, key, fallback, text));
}

}  // namespace

bool readSimulationTaskCard(Session& s, SimulationStructure& sc) {
    sc.N = integerValue(s, keyword(40), kDefaultPopulation);
    sc.t = integerValue(s, keyword(34), kDefaultOccasions);
    sc.NREP = integerValue(s, keyword(41), kDefaultReplications);
    sc.SEED = integerValue(s, keyword(42), kDefaultSeed);

    sc.IEST = IEST_APPROPRIATE;
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) {
        if (onCard(s, d.code)) {
            sc.IEST = d.number;
            break;
        }
    }
    sc.PRINT = onCard(s, keyword(46));
    sc.XMPRT = sc.PRINT && onCard(s, keyword(37));
    sc.TVARY = onCard(s, "time varying");
    sc.AVARY = onCard(s, "animal varying");
    sc.PROFIL = onCard(s, "profile");

    // The generator fills N x t cells of the capture store.
    const bool tooLarge = sc.N <= 0 || sc.N > SIM_MAX_POPULATION || sc.t <= 0 || sc.t > SIM_MAX_OCCASIONS ||
                          sc.NREP <= 0 || sc.N * sc.t > MAX_CELLS;
    if (tooLarge) {
        ERRPRT(s.listing, 5, ERROR_);
        return false;
    }
    if (sc.SEED < 1 || sc.SEED > kLargestSeed) {
        ERRPRT(s.listing, 4, ERROR_, MessageDetail{"seed= must be a whole number from 1 to 2147483520."});
        return false;
    }
    return true;
}

void setDefaultStructure(SimulationStructure& sc) {
    sc.NH.fill(0);
    sc.NB.fill(0);
    sc.HPAR.fill(BetaRecord{});
    sc.BPAR.fill(BetaRecord{});
    sc.TPAR.fill(BetaRecord{});
    sc.NHG = 1;
    sc.NH(1) = sc.N;
    sc.NBG = 1;
    sc.NB(1) = sc.N;
}

}  // namespace ortolan
