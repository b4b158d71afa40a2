#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/card.h"

namespace ortolan::testing {

// A card holding `text` from column 1, blank after it; a text longer than a
// card is cut at its last column.
inline Card cardOf(std::string_view text) {
    Card card;
    std::copy_n(text.begin(), std::min<size_t>(text.size(), Card::WIDTH), card.text.begin());
    return card;
}

}  // namespace ortolan::testing
