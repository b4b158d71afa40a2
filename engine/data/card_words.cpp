/*
 * Finds keywords on a task card and reads the lists of names that follow them. findWord gives the
 * column of the keyword's first character, so its length must be added to reach the column where
 * nameList starts. Both count columns from 1 and take 0 to mean that there is nothing there.
 */
#include "engine/data/card_words.h"

#include <utility>

#include "engine/core/card.h"

namespace ortolan {

namespace {

bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

int32_t findWord(const Card& card, std::string_view word) {
    const std::string_view text = card.view();
    if (word.empty() || word.size() > text.size()) return 0;
    // A word ending in "=" is its own right boundary, so "occasions=" is found in "occasions=18"
    // although a digit follows.
    const bool rightBoundary = word.back() != '=';
    bool quoted = false;
    for (size_t k = 0; k + word.size() <= text.size(); ++k) {
        // Each quote switches between inside and outside; one left open hides the rest of the card
        // from the search.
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

std::optional<std::vector<std::string>> nameList(const Card& card, int32_t column) {
    const std::string_view text = card.view();
    size_t k = column > 0 ? static_cast<size_t>(column) - 1 : text.size();
    const auto skipBlanks = [&] {
        while (k < text.size() && text[k] == ' ') ++k;
    };
    std::vector<std::string> names;
    for (;;) {
        skipBlanks();
        std::string name;
        if (k < text.size() && text[k] == '\'') {
            const size_t close = text.find('\'', k + 1);
            if (close == std::string_view::npos) return std::nullopt;
            name = text.substr(k + 1, close - k - 1);
            k = close + 1;
        } else {
            const size_t start = k;
            while (k < text.size() && text[k] != ' ' && text[k] != ',' && text[k] != '\'') ++k;
            name = text.substr(start, k - start);
        }
        // Reached with column 0, with '' and after a trailing comma, as in "sex,".
        if (name.empty()) return std::nullopt;
        names.push_back(std::move(name));
        skipBlanks();
        // In "sex, 'body weight' next" the list ends here after two names, because no comma stands
        // before "next".
        if (k >= text.size() || text[k] != ',') return names;
        ++k;  // the comma
    }
}

}  // namespace ortolan
