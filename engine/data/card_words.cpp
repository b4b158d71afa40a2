/*
 * Scans the card once from the left, keeping track of quotes, and returns the first column where
 * the word passes the tests on both sides.
 */
#include "engine/data/card_words.h"

#include "engine/core/card.h"

namespace ortolan {

namespace {

bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

int32_t findWord(const Card& card, std::string_view word) {
    const std::string_view text = card.view();
    if (word.empty() || word.size() > text.size()) return 0;
    // A word ending in "=" has its value joined to it, so "data=" is found in "data=x", while
    // "data" is not found in "data2".
    const bool rightBoundary = word.back() != '=';
    bool quoted = false;
    for (size_t k = 0; k + word.size() <= text.size(); ++k) {
        if (text[k] == '\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || text.compare(k, word.size(), word) != 0) continue;
        if (k > 0 && isAlphanumeric(text[k - 1])) continue;
        const size_t after = k + word.size();
        if (rightBoundary && after < text.size() && isAlphanumeric(text[after])) continue;
        return static_cast<int32_t>(k) + 1;
    }
    return 0;
}

}  // namespace ortolan
