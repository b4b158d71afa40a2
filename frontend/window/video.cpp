#include "frontend/window/video.h"

#include <cstdint>

namespace ortolan::window {

namespace {

constexpr std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

// Fills a rectangle cell by cell; the screen clips what lies outside it.
void fillscreen(Screen& screen, int r1, int c1, int r2, int c2, int ch, int attr) {
    for (int row = r1; row <= r2; ++row)
        for (int col = c1; col <= c2; ++col) screen.put(row, col, Cell{byte(ch), byte(attr)});
}

// Recolours a rectangle without touching its characters.
void setattrib(Screen& screen, int r1, int c1, int r2, int c2, int attr) {
    for (int row = r1; row <= r2; ++row)
        for (int col = c1; col <= c2; ++col) screen.put_attr(row, col, byte(attr));
}

// Saves a rectangle; cells beyond the screen are kept as blanks so that the
// buffer always has the rectangle's size.
std::vector<Cell> savescreen(const Screen& screen, int r1, int c1, int r2, int c2) {
    std::vector<Cell> buf;
    if (r2 < r1 || c2 < c1) return buf;
    buf.reserve(static_cast<std::size_t>(r2 - r1 + 1) * static_cast<std::size_t>(c2 - c1 + 1));
    for (int row = r1; row <= r2; ++row)
        for (int col = c1; col <= c2; ++col) buf.push_back(screen.cell(row, col));
    return buf;
}

// Puts saved cells back in the order savescreen took them.
void restorescreen(Screen& screen, int r1, int c1, int r2, int c2, std::span<const Cell> buf) {
    std::size_t i = 0;
    for (int row = r1; row <= r2; ++row)
        for (int col = c1; col <= c2; ++col) {
            if (i == buf.size()) return;
            screen.put(row, col, buf[i++]);
        }
}

// Writes characters only; each cell keeps the colour already there.
void printstring(Screen& screen, int row, int col, std::string_view text) {
    for (char ch : text) screen.put_char(row, col++, static_cast<std::uint8_t>(ch));
}

// Centres by integer division, as the menus and dialogs place their texts.
void printcenter(Screen& screen, int row, int col, std::string_view text) {
    printstring(screen, row, col - static_cast<int>(text.size()) / 2, text);
}

void fillone(Screen& screen, int row, int col, int ch, int attr) { screen.put(row, col, Cell{byte(ch), byte(attr)}); }

void printone(Screen& screen, int row, int col, int ch) { screen.put_char(row, col, byte(ch)); }

void setone(Screen& screen, int row, int col, int attr) { screen.put_attr(row, col, byte(attr)); }

}  // namespace ortolan::window
