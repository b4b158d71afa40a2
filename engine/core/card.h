#pragma once

#include <array>
#include <string_view>

namespace ortolan {

// One logical card: a first line and up to two continuation lines of 80
// columns each. Columns are numbered from 1, as the card language counts them.
struct Card {
    static constexpr int WIDTH = 240;
    static constexpr int LINE = 80;

    std::array<char, WIDTH> text{};

    Card() { text.fill(' '); }

    char& operator()(int col) { return text[col - 1]; }
    char operator()(int col) const { return text[col - 1]; }

    // The whole card, so that column k is view()[k - 1].
    std::string_view view() const { return {text.data(), text.size()}; }
    // Columns first..last.
    std::string_view columns(int first, int last) const {
        return {text.data() + first - 1, static_cast<size_t>(last - first + 1)};
    }
};

}  // namespace ortolan
