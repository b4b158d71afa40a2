#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ortolan {

// The three text primitives of the card scanner. Columns are 1-based
// positions in STR (column k is STR[k - 1]); ranges outside STR are clipped.

// First column p, I1 <= p <= I2 - len(KEY) + 1, where KEY occurs in STR
// (case-sensitive); 0 when there is none or the range is shorter than KEY.
int32_t MINDEX(std::string_view STR, int32_t I1, int32_t I2, std::string_view KEY);

// First column in I1..I2 whose character is not in SET; 0 when all are.
int32_t VERIFY(std::string_view STR, int32_t I1, int32_t I2, std::string_view SET);

// Copies STR(I1..I2) into DST from its first character, stopping when DST is
// full; the rest of DST is left as it was. An empty range copies nothing.
void STRSET(std::string_view SRC, int32_t I1, int32_t I2, std::span<char> DST);

}  // namespace ortolan
