#include "engine/density/readd.h"

#include <array>

#include "engine/core/conversions.h"
#include "engine/core/errprt.h"
#include "engine/core/freewk.h"
#include "engine/core/fvalue.h"
#include "engine/core/keywords.h"
#include "engine/data/engine.h"
#include "engine/density/densit.h"

namespace ortolan {

namespace {

constexpr float DEFAULT_CONVERSION = 10000.0f;
constexpr float DEFAULT_INTERVAL = 15.0f;
// Room for every number a 240-column card can hold.
constexpr size_t CARD_NUMBERS = 120;

float parameter(Engine& e, int k, float fallback) {
    std::array<char, 80> text{};
    const float value = FVALUE(e, keyword(k), fallback, text);
    return value == QUOTED_VALUE ? fallback : value;
}

}  // namespace

std::optional<DensityFit> READD(Engine& e) {
    DenWork w;
    w.DIRECT = true;
    w.CONV = parameter(e, 23, DEFAULT_CONVERSION);  // "conversion="
    w.INTERV = parameter(e, 24, DEFAULT_INTERVAL);  // "interval="

    // One value array for all the data cards: numbers a short card lacks
    // keep the values of the card before.
    std::array<float, CARD_NUMBERS> X{};
    std::array<char, 80> text{};
    int32_t N = 0, LEN = 0;
    bool OK = false;

    FREE(e, text, X, N, LEN, OK);
    const bool countCardBad = !OK || N != 3;
    if (countCardBad) ERRPRT(e.listing, 4, ERROR_);
    // The count with its fraction dropped exceeds 4 from 5 on; tested on the
    // real so that a count beyond the integers is "too many" as well.
    if (X[0] >= static_cast<float>(MAX_GRIDS + 1)) {
        ERRPRT(e.listing, 5, ERROR_);
        return std::nullopt;
    }
    w.NGRID = truncateToInt(X[0]);
    if (w.NGRID < 1) {
        if (!countCardBad) ERRPRT(e.listing, 4, ERROR_);
        return std::nullopt;
    }
    w.D0 = X[1];
    w.W0 = X[2];

    for (int32_t i = 1; i <= w.NGRID; ++i) {
        FREE(e, text, X, N, LEN, OK);
        if (!OK || N != 3 + i) ERRPRT(e.listing, 4, ERROR_);
        w.Y(i) = X[0];
        w.A(i) = X[1];
        w.B(i) = X[2];
        for (int32_t j = 1; j <= i; ++j) {
            w.COV(i, j) = X[static_cast<size_t>(2 + j)];
            w.COV(j, i) = w.COV(i, j);
        }
    }

    DensityContext fit{e.results, e.listing, e.io};
    return DENSIT(fit, w, makeTitle(""));
}

}  // namespace ortolan
