#pragma once

#include <cstdio>
#include <string>

namespace ortolan::testing {

// A "read captures" deck of 72 animals over 5 occasions, each animal always
// caught at one trap, in layout "xy reduced" with the format (a3,15f2.0):
//   around (2, 2)-(3, 3):  5 caught once, 4 twice, 2 three times;
//   around (6, 6)-(7, 7): 10 once, 8 twice, 8 three times;
//   at (10, 9)-(10, 10):  10 twice, 10 three times;
//   at (12, 12):          15 once.
// So the grid x=1-4 y=1-4 holds M = 11 animals with f(1) = 5, f(2) = 4;
// x=1-8 y=1-8 M = 37, f(1) = 15, f(2) = 12; x=1-12 y=1-12 M = 72,
// f(1) = 30, f(2) = 22; x=11-12 y=11-12 only the 15 caught once. Animal k
// with c captures is caught on occasions (k + m) mod 5 + 1, m = 0..c-1.
inline std::string captureDeck() {
    struct Group {
        int count, captures, x, y;
    };
    constexpr Group groups[] = {{5, 1, 2, 2}, {4, 2, 3, 2},    {2, 3, 2, 3},   {10, 1, 6, 6},  {8, 2, 7, 6},
                                {8, 3, 6, 7}, {10, 2, 10, 10}, {10, 3, 10, 9}, {15, 1, 12, 12}};
    std::string deck = "task read captures occasions=5\nformat='(a3,15f2.0)'\nread input\n";
    int k = 0;
    char field[16];
    for (const Group& g : groups) {
        for (int n = 0; n < g.count; ++n) {
            ++k;
            std::snprintf(field, sizeof field, "%03d", k);
            deck += field;
            for (int m = 0; m < g.captures; ++m) {
                std::snprintf(field, sizeof field, "%2d%2d%2d", (k + m) % 5 + 1, g.x, g.y);
                deck += field;
            }
            deck += "\n";
        }
    }
    return deck;
}

}  // namespace ortolan::testing
