/*
 * Searches and copies within a 1-based column range of a text. Each function clips the range
 * first, so that the later step from column to index stays inside the text.
 */
#include "engine/core/text_search.h"

#include <algorithm>

namespace ortolan {

namespace {

// Clips the 1-based range I1..I2 to the columns STR has.
void clip(std::string_view STR, int32_t& I1, int32_t& I2) {
    I1 = std::max<int32_t>(I1, 1);
    I2 = std::min<int32_t>(I2, static_cast<int32_t>(STR.size()));
}

}  // namespace

int32_t MINDEX(std::string_view STR, int32_t I1, int32_t I2, std::string_view KEY) {
    clip(STR, I1, I2);
    if (KEY.empty() || I2 < I1) return 0;
    // The position found counts from I1: for "ca" in columns 2..6 of "abcabc", `at` is 1 and the
    // result is column 3.
    const size_t at = STR.substr(I1 - 1, I2 - I1 + 1).find(KEY);
    return at == std::string_view::npos ? 0 : I1 + static_cast<int32_t>(at);
}

int32_t VERIFY(std::string_view STR, int32_t I1, int32_t I2, std::string_view SET) {
    clip(STR, I1, I2);
    for (int32_t p = I1; p <= I2; ++p) {
        if (SET.find(STR[p - 1]) == std::string_view::npos) return p;
    }
    return 0;
}

void STRSET(std::string_view SRC, int32_t I1, int32_t I2, std::span<char> DST) {
    clip(SRC, I1, I2);
    size_t out = 0;
    for (int32_t k = I1; k <= I2 && out < DST.size(); ++k) DST[out++] = SRC[k - 1];
}

}  // namespace ortolan
